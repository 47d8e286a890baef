// The history file keeps each local day's minutes summed, and the month and year views
// read those sums: they draw exactly what summing every minute draws, whoever wrote or
// deleted the minutes, in a file that had the sums from the start or gained them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/history/history_database.h"
#include "core/history/history_figures.h"
#include "core/history/history_form.h"
#include "core/history/history_recorder.h"
#include "core/history/history_schema.h"
#include "history_test_support.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"
#include "support/recording_canvas.h"

namespace bremora {
namespace {

using testing::queryRows;

// Builds a minute row from local time. minuteStart is the local minute in seconds less the zone
// offset, so the default 3600 places the row at UTC+1 and 14 * 3600 at UTC+14. Packets and busy
// are narrowed to 16 bits, which every value used here fits.
HistoryRow rowAt(const DateTime& when, int packets, int busy, std::int64_t zoneSeconds = 3600) {
    HistoryRow row;
    row.localMinute = localMinuteOf(when);
    row.minuteStart = row.localMinute * 60 - zoneSeconds;
    row.packets = static_cast<std::int16_t>(packets);
    row.busyHundredthsPercent = static_cast<std::int16_t>(busy);
    row.topUser = "G4ABC-7";
    return row;
}

// Compares every bucket field and every summary figure. The size check is an ASSERT, so a
// mismatched bucket count stops before indexing past the shorter list.
void expectSameFigures(const HistoryFigures& kept, const HistoryFigures& summed) {
    ASSERT_EQ(kept.buckets.size(), summed.buckets.size());
    for (std::size_t i = 0; i < kept.buckets.size(); ++i) {
        const HistoryBucket& a = kept.buckets[i];
        const HistoryBucket& b = summed.buckets[i];
        EXPECT_EQ(a.minutes, b.minutes) << "bar " << i;
        EXPECT_EQ(a.packets, b.packets) << "bar " << i;
        EXPECT_EQ(a.minPerMinute, b.minPerMinute) << "bar " << i;
        EXPECT_EQ(a.maxPerMinute, b.maxPerMinute) << "bar " << i;
        EXPECT_EQ(a.busyHundredthsSum, b.busyHundredthsSum) << "bar " << i;
    }
    EXPECT_EQ(kept.bucketsWithData, summed.bucketsWithData);
    EXPECT_EQ(kept.totalPackets, summed.totalPackets);
    EXPECT_EQ(kept.minBucket, summed.minBucket);
    EXPECT_EQ(kept.maxBucket, summed.maxBucket);
    EXPECT_EQ(kept.averageBucket, summed.averageBucket);
    EXPECT_EQ(kept.maxBusyPercent, summed.maxBusyPercent);
}

// Runs `sql` as another program would, on a connection of its own.
void otherProgram(const std::filesystem::path& file, const std::string& sql) {
    // The raw connection goes around HistoryDatabase, so any upkeep of the day sums for these
    // edits has to happen inside the file itself.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class MinuteDays : public testing::ProgramFolderTest {
  public:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Opening creates the file with the current layout; only the database is kept from the
        // result.
        database = std::move(openHistoryDatabase(file()).database);
        ASSERT_TRUE(database);
    }
    void TearDown() override {
        database.reset();
        ProgramFolderTest::TearDown();
    }
    std::filesystem::path file() const { return folder / kHistoryFileName; }

    // keepExisting goes straight to write; the step that passes true shows a minute already in the
    // file is left as it was.
    void write(std::vector<HistoryRow> rows, bool keepExisting = false) {
        ASSERT_EQ(database->write(rows, keepExisting).status, HistoryDatabase::Write::Written);
    }
    // The views of every kind around `when`, from the sums against every minute summed.
    void expectViewsAsEveryMinute(const DateTime& when) {
        // For each kind, one side sums through the database's own reading of the span. The other
        // sums the full list of minutes that figures() returns for the same local minutes, and the
        // two must agree bar by bar.
        for (const HistorySpanKind kind : {HistorySpanKind::Day, HistorySpanKind::Week,
                                           HistorySpanKind::Month, HistorySpanKind::Year}) {
            SCOPED_TRACE(historySpanKindName(kind));
            const HistorySpan span = historySpanContaining(kind, when);
            expectSameFigures(
                sumHistory(span, *database),
                sumHistory(span, database->figures(span.firstLocalMinute, span.endLocalMinute)));
        }
    }

    std::unique_ptr<HistoryDatabase> database;
};

// One change to the file: name labels failures, shown is the day whose spans are compared after
// it, and make applies the change to the fixture.
struct Step {
    const char* name;
    DateTime shown;  // a time in the views to compare
    std::function<void(MinuteDays&)> make;
};

TEST_F(MinuteDays, EveryWriteDeleteAndOutsideChangeKeepsTheViewsAsEveryMinute) {
    const Step steps[] = {
        {"a busy day",
         {2026, 3, 14, 0, 0, 0},
         [](MinuteDays& t) {
             std::vector<HistoryRow> rows;
             // Every seventh minute, 0 to 1435, gives 206 rows. Packets run 3 to 31 and busy 0 to
             // 699, so each bar's minimum, maximum and sums all vary.
             for (int m = 0; m < 1440; m += 7)
                 rows.push_back(rowAt({2026, 3, 14, m / 60, m % 60, 0}, 3 + m % 29, m % 700));
             t.write(rows);
         }},
        {"a minute written again with other figures",
         {2026, 3, 14, 0, 0, 0},
         [](MinuteDays& t) {
             // 00:07 was written in the first step, so the sums must drop its old figures as well
             // as add these.
             t.write({rowAt({2026, 3, 14, 0, 7, 0}, 99, 2500)});
         }},
        {"a minute already held is not taken again",
         {2026, 3, 14, 0, 0, 0},
         [](MinuteDays& t) {
             // 00:14 is also held, and with keepExisting set its old figures stay, so the sums
             // must not change.
             t.write({rowAt({2026, 3, 14, 0, 14, 0}, 1, 1)}, true);
         }},
        {"minutes of several days and years at once",
         {2025, 12, 31, 0, 0, 0},
         [](MinuteDays& t) {
             // One write that crosses a year end and both ends of February. It includes a minute
             // with zero packets, which lowers that day's minimum.
             t.write({rowAt({2025, 12, 31, 23, 59, 0}, 40, 100), rowAt({2026, 1, 1, 0, 0, 0}, 0, 0),
                      rowAt({2026, 2, 28, 12, 0, 0}, 7, 70), rowAt({2026, 3, 1, 0, 0, 0}, 8, 80)});
         }},
        {"a minute of a zone far east, late in the day",
         {2026, 3, 15, 0, 0, 0},
         [](MinuteDays& t) {
             // 23:30 local at UTC+14 is 09:30 UTC the same day; the row must count in the local
             // day of 15 March.
             t.write({rowAt({2026, 3, 15, 23, 30, 0}, 12, 120, 14 * 3600)});
         }},
        {"old minutes deleted part way through a day",
         {2026, 3, 14, 0, 0, 0},
         [](MinuteDays& t) {
             // Before 15 March the file holds the 206 busy-day rows plus four from the step above.
             // A cap of 100 leaves some of those days in place, so their sums must follow a
             // partial delete.
             EXPECT_EQ(t.database->deleteBefore(localMinuteOf({2026, 3, 15, 0, 0, 0}), 100), 100);
         }},
        {"another program adds, changes and deletes minutes",
         {2026, 3, 14, 0, 0, 0},
         [](MinuteDays& t) {
             // The added minute falls on 16 March. The UPDATE and DELETE reach every row whose
             // packets match: the rows of 8 and 7 written earlier and any busy-day minute the
             // capped delete left with those counts.
             const HistoryRow added = rowAt({2026, 3, 16, 8, 0, 0}, 17, 170);
             otherProgram(t.file(),
                          "INSERT INTO minute_rows (minute_start, local_minute, packets, top_user, "
                          "top_total, busy_hundredths, hop_0, hop_1, hop_2, hop_3, hop_4, hop_5, "
                          "hop_6, hop_7, hop_8) VALUES (" +
                              std::to_string(added.minuteStart) + ", " +
                              std::to_string(added.localMinute) +
                              ", 17, '', 0, 170, 0, 0, 0, 0, 0, 0, 0, 0, 0); "
                              "UPDATE minute_rows SET packets = packets + 5 WHERE packets = 8; "
                              "DELETE FROM minute_rows WHERE packets = 7;");
         }},
        {"the rest of the old days deleted",
         {2026, 3, 14, 0, 0, 0},
         [](MinuteDays& t) {
             // Greater than zero holds because the capped delete above left rows before 15 March.
             EXPECT_GT(t.database->deleteBefore(localMinuteOf({2026, 3, 15, 0, 0, 0}), 10000), 0);
         }},
        {"a minute before 1970",
         {1969, 12, 31, 0, 0, 0},
         [](MinuteDays& t) {
             // 23:30 on 31 December 1969 is local minute -30. Integer division alone gives day 0,
             // so the grouping check below subtracts one for negative minutes and puts it in day
             // -1.
             t.write({rowAt({1969, 12, 31, 23, 30, 0}, 5, 50)});
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.make(*this);
        expectViewsAsEveryMinute(step.shown);
        // 14 March is checked after every step as well, since most steps change it.
        expectViewsAsEveryMinute({2026, 3, 14, 0, 0, 0});
    }
    // The sums are what grouping the minutes by day gives.
    EXPECT_EQ(queryRows(file(),
                        "SELECT day, minutes, packets, min_packets, max_packets, "
                        "busy_hundredths FROM minute_days ORDER BY day"),
              queryRows(file(),
                        "SELECT local_minute / 1440 - (local_minute < 0), count(*), sum(packets), "
                        "min(packets), max(packets), sum(busy_hundredths) FROM minute_rows "
                        "GROUP BY 1 ORDER BY 1"));
    EXPECT_EQ(queryRows(file(), "SELECT count(*) FROM minute_days_due"),
              std::vector<std::string>{"0"});
}

// A file written before the days were summed gains the sums of the minutes it holds
// when it is opened, once.
TEST_F(MinuteDays, AFileWithoutTheSumsGainsThemFromItsMinutes) {
    write({rowAt({2026, 7, 1, 10, 0, 0}, 10, 100), rowAt({2026, 7, 1, 10, 1, 0}, 30, 300),
           rowAt({2026, 7, 2, 0, 0, 0}, 5, 0), rowAt({2026, 8, 31, 23, 59, 0}, 2, 20)});
    // The program's connection closes first, so the schema is altered with nothing else holding
    // the file.
    database.reset();
    // Dropping the three triggers and both day tables leaves the file as one written before days
    // were summed, with its minutes intact.
    otherProgram(file(),
                 "DROP TRIGGER minute_rows_added; DROP TRIGGER minute_rows_removed; "
                 "DROP TRIGGER minute_rows_changed; DROP TABLE minute_days; "
                 "DROP TABLE minute_days_due;");
    ASSERT_EQ(queryRows(file(), "SELECT count(*) FROM sqlite_schema WHERE name LIKE 'minute_day%'"),
              std::vector<std::string>{"0"});

    // This open has to notice the missing sums and build them from the minutes.
    database = std::move(openHistoryDatabase(file()).database);
    ASSERT_TRUE(database);
    // Day numbers are local minutes over 1440. The two minutes of 1 July give day 20635 with 2
    // minutes, 40 packets, minimum 10, maximum 30 and busy 400; 2 July is 20636 and 31 August
    // 20696.
    EXPECT_EQ(
        queryRows(file(),
                  "SELECT day, minutes, packets, min_packets, max_packets, "
                  "busy_hundredths FROM minute_days ORDER BY day"),
        (std::vector<std::string>{"20635|2|40|10|30|400", "20636|1|5|5|5|0", "20696|1|2|2|2|20"}));
    EXPECT_EQ(queryRows(file(), "PRAGMA user_version"),
              std::vector<std::string>{std::to_string(historySchemaVersion())});
    expectViewsAsEveryMinute({2026, 7, 1, 0, 0, 0});
    // Opened again: nothing summed twice, and new minutes go on into the sums.
    database.reset();
    // A second open must not count the minutes again. With the new minute, 1 July goes from 2
    // minutes and 40 packets to 3 and 41, and its minimum falls from 10 to 1.
    database = std::move(openHistoryDatabase(file()).database);
    write({rowAt({2026, 7, 1, 10, 2, 0}, 1, 10)});
    EXPECT_EQ(queryRows(file(),
                        "SELECT minutes, packets, min_packets FROM minute_days "
                        "WHERE day = 20635"),
              std::vector<std::string>{"3|41|1"});
    expectViewsAsEveryMinute({2026, 7, 1, 0, 0, 0});
}

// The History window showing today follows every minute written: its figures and its
// drawing are those of the window opened afresh, in every span, also when old days go.
class HistoryWindowFollowsToday : public testing::ProgramFolderTest,
                                  public ::testing::WithParamInterface<HistorySpanKind> {};

TEST_P(HistoryWindowFollowsToday, AsIfOpenedAfresh) {
    // The five roll-overs at :57 store the minutes 09:59 to 10:03, all on 13 December.
    testing::FakeClock clock({2026, 12, 13, 9, 59, 57});
    Settings settings;
    // Three kept days before today means 10 to 12 December stay, while 1 to 9 December go at the
    // first roll-over, before the first comparison.
    settings.HISTORY_DAYS = 3;
    HistoryRecorder recorder(folder, clock, settings, [](const std::string&) {});
    recorder.open();
    // Days before the three kept: the first roll-over of the day deletes them.
    std::vector<HistoryRow> old;
    for (int day = 1; day <= 12; ++day)
        old.push_back(rowAt({2026, 12, day, 12, 0, 0}, day, day * 10));
    ASSERT_EQ(recorder.database()->write(old).status, HistoryDatabase::Write::Written);

    testing::RecordingCanvas canvas;
    HistoryForm form(recorder, clock, canvas);
    form.setKind(GetParam());
    MinuteSlot slot;
    slot.filled = true;
    for (int minute = 0; minute < 5; ++minute) {
        slot.packets = static_cast<std::int16_t>(10 + minute * 3);
        slot.busyHundredthsPercent = static_cast<std::int16_t>(400 + minute);
        recorder.minuteStored(slot, clock.now());
        // Cleared so that only the drawing caused by minuteWritten is compared, not the form's
        // earlier drawing.
        canvas.calls.clear();
        form.minuteWritten();
        SCOPED_TRACE(minute);
        testing::RecordingCanvas freshCanvas;
        HistoryForm fresh(recorder, clock, freshCanvas);
        // The fresh form's drawing from construction is dropped too, so what is compared is the
        // drawing of setKind on a form built now.
        freshCanvas.calls.clear();
        fresh.setKind(GetParam());
        expectSameFigures(form.figures(), fresh.figures());
        ASSERT_EQ(canvas.calls.size(), freshCanvas.calls.size());
        for (std::size_t i = 0; i < canvas.calls.size(); ++i) {
            const auto& drawn = canvas.calls[i];
            const auto& expected = freshCanvas.calls[i];
            ASSERT_TRUE(drawn.kind == expected.kind && drawn.x1 == expected.x1 &&
                        drawn.y1 == expected.y1 && drawn.x2 == expected.x2 &&
                        drawn.y2 == expected.y2 && drawn.colour == expected.colour &&
                        drawn.text == expected.text)
                << "call " << i;
        }
        // On to the next minute's :57.
        clock.advance(60);
    }
    // The three days kept before today show beside it in the longer spans.
    const int keptDays = GetParam() == HistorySpanKind::Day ? 0 : 10 + 11 + 12;
    // Today's five minutes carry 10, 13, 16, 19 and 22 packets, 80 in all.
    EXPECT_EQ(form.figures().totalPackets, 10 + 13 + 16 + 19 + 22 + keptDays);
}

INSTANTIATE_TEST_SUITE_P(Spans, HistoryWindowFollowsToday,
                         ::testing::Values(HistorySpanKind::Day, HistorySpanKind::Week,
                                           HistorySpanKind::Month, HistorySpanKind::Year),
                         [](const ::testing::TestParamInfo<HistorySpanKind>& info) {
                             // Names each instance after its span kind, so a failure shows which
                             // span it came from.
                             return historySpanKindName(info.param);
                         });

}  // namespace
}  // namespace bremora
