// A history file of an earlier layout brought up to today's in place: its minutes kept,
// the busy share's split added beside them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/history/history_database.h"
#include "core/history/history_schema.h"
#include "history_test_support.h"
#include "support/program_folder_test.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::queryRows;

// A file as version 1 of the program wrote it: its layout word for word, in WAL mode,
// with two minutes of 2026-12-13 (UTC+1).
constexpr const char* kVersion1File = R"sql(
PRAGMA journal_mode = WAL;
CREATE TABLE minute_rows (
    minute_start INTEGER PRIMARY KEY,
    local_minute INTEGER NOT NULL,
    packets INTEGER NOT NULL,
    top_user TEXT NOT NULL,
    top_total INTEGER NOT NULL,
    busy_hundredths INTEGER NOT NULL,
    hop_0 INTEGER NOT NULL, hop_1 INTEGER NOT NULL, hop_2 INTEGER NOT NULL,
    hop_3 INTEGER NOT NULL, hop_4 INTEGER NOT NULL, hop_5 INTEGER NOT NULL,
    hop_6 INTEGER NOT NULL, hop_7 INTEGER NOT NULL, hop_8 INTEGER NOT NULL
);
CREATE VIEW minutes AS SELECT
    minute_start,
    strftime('%Y-%m-%d %H:%M', local_minute * 60, 'unixepoch') AS local_time,
    packets,
    top_user,
    top_total,
    busy_hundredths / 100.0 AS busy_percent,
    busy_hundredths * 0.006 AS airtime_seconds,
    hop_0, hop_1, hop_2, hop_3, hop_4, hop_5, hop_6, hop_7, hop_8
FROM minute_rows;
INSERT INTO minute_rows VALUES
    (1797152400, 29952600, 12, 'G4ABC-7', 5, 641, 100, 90, 80, 0, 0, 0, 0, 0, 7),
    (1797152460, 29952601, 3, '', 0, 87, 0, 0, 0, 0, 0, 0, 0, 0, 0);
PRAGMA user_version = 1;
PRAGMA application_id = 1112689985;
)sql";

// Fixture for the layout tests: every file it reads or writes is the history file in the program
// folder, and each check reads it on a connection of its own.
class HistorySchema : public testing::ProgramFolderTest {
  protected:
    // Writes the version 1 script through a raw SQLite connection, and sqlite3_exec runs its
    // statements in turn. The file is therefore in WAL mode and stamped user_version 1 before any
    // program code touches it.
    void writeVersion1File() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, kVersion1File, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    fs::path file() const { return folder / kHistoryFileName; }
    // Reads through queryRows, a read-only connection of its own, so the checks see what is in the
    // file rather than the state of the connection under test.
    std::vector<std::string> rows(const std::string& sql) const { return queryRows(file(), sql); }
};

TEST_F(HistorySchema, AVersion1FileGainsTheSplitAndKeepsItsMinutes) {
    writeVersion1File();
    // Opening is what brings the version 1 file up to date; if no database comes back, the message
    // is printed with the failure.
    HistoryOpened opened = openHistoryDatabase(file());
    ASSERT_NE(opened.database, nullptr) << opened.message;
    EXPECT_EQ(opened.message, "");
    // The file is stamped with the same version the code reports, here 3, which is what the second
    // open further down relies on to find nothing to do.
    EXPECT_EQ(historySchemaVersion(), 3);
    EXPECT_EQ(rows("PRAGMA user_version"), std::vector<std::string>{"3"});

    // The old minutes as they were, with nothing split.
    EXPECT_EQ(rows("SELECT local_time, packets, top_user, top_total, busy_percent, hop_0, hop_8, "
                   "direct_percent, digipeated_percent, duplicate_percent FROM minutes ORDER BY "
                   "minute_start"),
              (std::vector<std::string>{"2026-12-13 10:00|12|G4ABC-7|5|6.41|100|7|0.0|0.0|0.0",
                                        "2026-12-13 10:01|3||0|0.87|0|0|0.0|0.0|0.0"}));
    // Local minute of 10:00 on 13 December. The range read spans the sixty local minutes from
    // then, taking in both old rows and the one added below at +2.
    const std::int64_t tenOClock = 29952600;
    const auto old = opened.database->rows(tenOClock, tenOClock + 60);
    ASSERT_EQ(old.size(), 2u);
    EXPECT_EQ(old[0].busyHundredthsPercent, 641);
    EXPECT_EQ(old[0].hopReliability[8], 7);
    // Rows from before the split read back with all three parts zero, matching the 0.0 columns of
    // the view checked above.
    EXPECT_EQ(old[0].busySplitHundredths, (AirtimeSplit<std::int16_t>{0, 0, 0}));

    // A new minute carries its split, in the file and read back.
    HistoryRow row;
    // minute_start is in UTC seconds: local minute 29952602 times 60 is 1797156120, and less 3600
    // for UTC+1 gives 1797152520, the minute after the file's two.
    row.minuteStart = 1797152520;
    row.localMinute = tenOClock + 2;
    row.packets = 20;
    row.topUser = "DL1XYZ-9";
    row.topTotal = 8;
    row.busyHundredthsPercent = 1500;
    // Stored in hundredths of a percent. The view divides by 100.0, so 1234, 250 and 16 read as
    // 12.34, 2.5 and 0.16, and typeof shows real.
    row.busySplitHundredths = {1234, 250, 16};
    ASSERT_EQ(opened.database->write(std::vector<HistoryRow>{row}).status,
              HistoryDatabase::Write::Written);
    EXPECT_EQ(rows("SELECT typeof(direct_percent), direct_percent, digipeated_percent, "
                   "duplicate_percent FROM minutes WHERE packets = 20"),
              std::vector<std::string>{"real|12.34|2.5|0.16"});
    const auto read = opened.database->rows(tenOClock, tenOClock + 60);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[2].busySplitHundredths, row.busySplitHundredths);
    // Closes the database so the reopen below starts from the file alone.
    opened.database.reset();

    // Opened again: already up to date, nothing changed.
    HistoryOpened again = openHistoryDatabase(file());
    ASSERT_NE(again.database, nullptr) << again.message;
    EXPECT_EQ(again.database->rowCount(), 3);
    EXPECT_EQ(rows("PRAGMA user_version"), std::vector<std::string>{"3"});
}

TEST_F(HistorySchema, AMigratedFileHasTheLayoutOfANewOne) {
    writeVersion1File();
    { HistoryOpened migrated = openHistoryDatabase(file()); }
    const fs::path fresh = folder / "fresh.sqlite";
    { HistoryOpened created = openHistoryDatabase(fresh); }
    for (const char* sql :
         {"PRAGMA table_info(minute_rows)", "PRAGMA table_info(minutes)",
          "PRAGMA table_info(station_day_rows)", "PRAGMA table_info(station_day_totals)",
          "PRAGMA table_info(station_days)", "PRAGMA application_id", "PRAGMA user_version"})
        EXPECT_EQ(rows(sql), queryRows(fresh, sql)) << sql;
    // Users read the view; its columns stay in their places, the split at the end.
    const auto columns = rows("SELECT name FROM pragma_table_info('minutes')");
    // The version 1 view had 16 columns, minute_start through hop_8 at index 15. The three split
    // columns appended after it make 19, at indices 16 to 18.
    ASSERT_EQ(columns.size(), 19u);
    EXPECT_EQ(columns[15], "hop_8");
    EXPECT_EQ(columns[16], "direct_percent");
    EXPECT_EQ(columns[17], "digipeated_percent");
    EXPECT_EQ(columns[18], "duplicate_percent");
}

// A file of the layout before stations were kept per day: it opens, keeps its minutes
// and gains the station tables and their view, empty.
TEST_F(HistorySchema, AVersion2FileGainsTheStationDays) {
    // Builds a version 2 file by hand: the version 1 file, then the migration listed at index 1
    // run directly and the version stamped 2, with no open in between to carry it further.
    writeVersion1File();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, historyMigrations()[1], nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Checked before opening, so station tables found afterwards can only have come from the open.
    EXPECT_EQ(rows("SELECT count(*) FROM sqlite_schema WHERE name LIKE 'station%'"),
              std::vector<std::string>{"0"});
    HistoryOpened opened = openHistoryDatabase(file());
    ASSERT_NE(opened.database, nullptr) << opened.message;
    EXPECT_EQ(opened.message, "");
    // The two minutes of the version 1 file survive both steps.
    EXPECT_EQ(opened.database->rowCount(), 2);
    EXPECT_EQ(rows("PRAGMA user_version"), std::vector<std::string>{"3"});
    EXPECT_EQ(rows("SELECT name FROM sqlite_schema WHERE name LIKE 'station%' ORDER BY name"),
              (std::vector<std::string>{"station_day_rows", "station_day_totals", "station_days"}));
    EXPECT_EQ(rows("SELECT count(*) FROM station_days"), std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace bremora
