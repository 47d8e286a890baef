// Day CSV files into the history and the history out as CSV: the same minutes both ways.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/history/history_csv.h"
#include "core/history/history_database.h"
#include "core/history/history_form.h"
#include "core/history/history_import.h"
#include "core/report/day_csv.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"
#include "support/recording_canvas.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;

// Central European time with its summer time, as the zone rules give it.
std::int64_t centralEurope(const DateTime& local) {
    // Summer time is taken as every day of April to September. March and October count wholly as
    // winter, so the rule only holds for days away from the switch-overs, such as 5 July here.
    const bool summer = local.month > 3 && local.month < 10;
    // Local seconds minus the offset give UTC: 5 July 00:00 local is 4 July 22:00 UTC.
    return toSeconds(local) - (summer ? 7200 : 3600);
}

// Fills six minutes that test the edges of the day and of an hour (0, 1, 59, 1438, 1439) and one
// mid-morning minute (600 = 10:00). Every other field is derived from the minute. For m = 600: 36
// packets (600 % 47), top total 0, busy 4200 hundredths (42.00 %), and split 2400, 1200, 600.
std::unique_ptr<MinuteStore> aDay() {
    auto store = std::make_unique<MinuteStore>();
    for (int m : {0, 1, 59, 600, 1438, 1439}) {
        MinuteSlot& slot = (*store)[static_cast<std::size_t>(m)];
        slot.filled = true;
        slot.packets = static_cast<std::int16_t>(m % 47);
        // Minute 600's top user reads like a spreadsheet formula, so the export has to write it so
        // that it cannot be run as one.
        slot.topUser = m == 600 ? "=SUM(A1)" : "PA3XYZ-" + std::to_string(m % 10);
        slot.topTotal = static_cast<std::int16_t>(m % 5);
        slot.busyHundredthsPercent = static_cast<std::int16_t>(m * 7);
        for (std::size_t j = 0; j < kHopBuckets; ++j)
            slot.hopReliability[j] = static_cast<std::int16_t>((m + j) % 101);
        slot.busySplitHundredths = {static_cast<std::int16_t>(m * 4),
                                    static_cast<std::int16_t>(m * 2), static_cast<std::int16_t>(m)};
    }
    return store;
}

class HistoryCsv : public testing::ProgramFolderTest {};

TEST_F(HistoryCsv, ADayImportedThenExportedIsTheSameFile) {
    const auto store = aDay();
    const fs::path day = folder / "BremoraDay-5-Jul-2025.csv";
    // An empty string means the write succeeded.
    ASSERT_EQ(writeDayCsvFile(day, *store), "");
    const std::vector<fs::path> files{day};

    ImportResult first = importDayCsvFiles(folder, files, DateTimeTexts{}, centralEurope);
    EXPECT_TRUE(first.allRead);
    EXPECT_EQ(first.report, "BremoraDay-5-Jul-2025.csv: 6 minutes, 6 new\n");
    // Again: every minute is there already.
    ImportResult again = importDayCsvFiles(folder, files, DateTimeTexts{}, centralEurope);
    EXPECT_EQ(again.report, "BremoraDay-5-Jul-2025.csv: 6 minutes, 0 new\n");

    testing::FakeClock clock({2025, 7, 5, 12, 0, 0});
    Settings settings;
    // A recorder opened on the same folder sees the minutes that the import wrote.
    HistoryRecorder recorder(folder, clock, settings, [](const std::string&) {});
    recorder.open();
    // Local minutes from 5 July up to, but not including, 6 July.
    const auto rows = recorder.database()->rows(localMinuteOf({2025, 7, 5, 0, 0, 0}),
                                                localMinuteOf({2025, 7, 6, 0, 0, 0}));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].minuteStart, toSeconds({2025, 7, 4, 22, 0, 0}));  // summer time
    EXPECT_EQ(rows[3].topUser, "=SUM(A1)");
    EXPECT_EQ(rows[3].busySplitHundredths, (AirtimeSplit<std::int16_t>{2400, 1200, 600}));

    testing::RecordingCanvas canvas;
    HistoryForm form(recorder, clock, canvas);
    const fs::path exported = folder / "exported.csv";
    ASSERT_EQ(form.exportCsv(exported), "");
    // A day exported from the history matches the day file it was imported from byte for byte.
    EXPECT_EQ(testing::readFile(exported), testing::readFile(day));
    EXPECT_EQ(form.exportFileName(), "BremoraHistory-2025-07-05-Day.csv");

    // A week's export carries dates, and reads back into the same minutes.
    form.setKind(HistorySpanKind::Week);
    ASSERT_EQ(form.exportCsv(exported), "");
    const std::string week = testing::readFile(exported);
    // 36 packets, and the formula-like user quoted and prefixed with an apostrophe, top total 0
    // and busy 42.00 come from minute 600 of aDay. Reading back gives "=SUM(A1)" again, so the
    // apostrophe is removed on reading.
    EXPECT_NE(week.find("\r\n2025-07-05 10:00,36,\"'=SUM(A1)\",0,42.00,"), std::string::npos);
    // With no date given, each row's date comes from the row itself.
    const DayCsvRead read = readDayCsv(week, std::nullopt);
    ASSERT_EQ(read.rows.size(), 6u);
    EXPECT_EQ(read.skippedLines, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(read.rows[i].localMinute, rows[i].localMinute);
        EXPECT_EQ(read.rows[i].packets, rows[i].packets);
        EXPECT_EQ(read.rows[i].topUser, rows[i].topUser);
        EXPECT_EQ(read.rows[i].busyHundredthsPercent, rows[i].busyHundredthsPercent);
        EXPECT_EQ(read.rows[i].hopReliability, rows[i].hopReliability);
        EXPECT_EQ(read.rows[i].busySplitHundredths, rows[i].busySplitHundredths);
    }
}

TEST_F(HistoryCsv, FilesThatAreNoDayCsvAreReportedAndSkipped) {
    testing::writeFile(folder / "notes.csv", "Time,Packets\r\n10:00,3\r\n");
    // The contents are a valid day, but 31 February is no date, so the file yields no minutes.
    testing::writeFile(folder / "BremoraDay-31-Feb-2025.csv", dayCsvText(*aDay()));
    const std::vector<fs::path> files{folder / "notes.csv", folder / "BremoraDay-31-Feb-2025.csv",
                                      folder / "missing.csv"};
    const ImportResult result = importDayCsvFiles(folder, files, DateTimeTexts{}, centralEurope);
    // One unreadable or empty file is enough to clear allRead, while the others are still reported
    // each on its own line.
    EXPECT_FALSE(result.allRead);
    EXPECT_NE(result.report.find("notes.csv: no minutes found"), std::string::npos);
    EXPECT_NE(result.report.find("BremoraDay-31-Feb-2025.csv: no minutes found"),
              std::string::npos);
    EXPECT_NE(result.report.find("missing.csv: cannot be read"), std::string::npos);
}

struct FileNameCase {
    std::string name;
    std::optional<DateTime> date;
};

TEST(DayCsvFileDate, ReadsTheDateInTheName) {
    DateTimeTexts german;
    // Index 2 is March, so the month table is zero-based, and a localised name replaces the
    // English one.
    german.monthAbbreviations[2] = "Mär";
    const std::vector<FileNameCase> cases = {
        {"BremoraDay-5-Dec-2023.csv", DateTime{2023, 12, 5, 0, 0, 0}},
        {"BremoraDay-29-Feb-2024.csv", DateTime{2024, 2, 29, 0, 0, 0}},
        {"BremoraDay-1-Mär-2024.csv", DateTime{2024, 3, 1, 0, 0, 0}},
        {"BremoraDay-29-Feb-2023.csv", std::nullopt},
        {"BremoraDay-5-Foo-2023.csv", std::nullopt},
        {"BremoraDay-5-Dec.csv", std::nullopt},
        {"BremoraReport5-Dec-2023.txt", std::nullopt},
    };
    // The date must exist (29 February only in leap years), the month must be a known name, the
    // year must be present and the prefix must match.
    for (const FileNameCase& c : cases)
        EXPECT_EQ(dayCsvFileDate(c.name, german), c.date) << c.name;
}

TEST(ReadDayCsv, SkipsWhatIsNoMinuteRow) {
    // Four lines are rejected: hour 24, a busy share with three decimals, a row cut short after
    // Hop 2, and 70000 packets, which does not fit an int16. The header and the blank line are
    // skipped without being counted. Only the 10:00 row is read: its quoted user keeps the doubled
    // quotes as single ones, and busy 0.5 becomes 50 hundredths.
    const std::string text =
        "Time,Packets,Top User,Top Total,Busy %,Hop 0,Hop 1,Hop 2,Hop 3,Hop 4,Hop 5,Hop 6,Hop "
        "7,Hop 8\r\n"
        "10:00,3,\"G4 \"\"X\"\"\",1,0.5,1,2,3,4,5,6,7,8,9\r\n"
        "24:00,3,G4ABC,1,0.50,1,2,3,4,5,6,7,8,9\r\n"
        "10:01,3,G4ABC,1,0.505,1,2,3,4,5,6,7,8,9\r\n"
        "10:02,3,G4ABC,1,0.50,1,2,3\r\n"
        "\r\n"
        "10:03,70000,G4ABC,1,0.50,1,2,3,4,5,6,7,8,9\n";
    const DayCsvRead read = readDayCsv(text, DateTime{2025, 1, 2, 0, 0, 0});
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].topUser, "G4 \"X\"");
    EXPECT_EQ(read.rows[0].busyHundredthsPercent, 50);
    EXPECT_EQ(read.rows[0].localMinute, localMinuteOf({2025, 1, 2, 10, 0, 0}));
    EXPECT_EQ(read.skippedLines, 4);
}

struct RowFormCase {
    std::string line;
    std::optional<AirtimeSplit<std::int16_t>> split;  // nullopt: not a minute row
};

TEST(ReadDayCsv, ReadsRowsWithAndWithoutTheSplit) {
    // Only 14 or 17 fields are accepted. A split needs all three values, none of them empty or
    // negative, with at most two decimals each, so 0.3 becomes 30 and 12.5 becomes 1250. A split
    // value of 400.00 and a negative busy share are rejected as well.
    const std::vector<RowFormCase> cases = {
        // Written before the split was kept: it reads as none.
        {"10:00,3,G4ABC,1,0.50,1,2,3,4,5,6,7,8,9", AirtimeSplit<std::int16_t>{0, 0, 0}},
        {"10:00,3,G4ABC,1,0.50,1,2,3,4,5,6,7,8,9,0.30,0.15,0.05",
         AirtimeSplit<std::int16_t>{30, 15, 5}},
        {"10:00,3,G4ABC,1,0.50,1,2,3,4,5,6,7,8,9,0.3,0,12.5",
         AirtimeSplit<std::int16_t>{30, 0, 1250}},
        {"10:00,3,G4ABC,1,0.50,1,2,3,4,5,6,7,8,9,0.30,0.15", std::nullopt},
        {"10:00,3,G4ABC,1,0.50,1,2,3,4,5,6,7,8,9,0.30,0.15,0.05,0.01", std::nullopt},
        {"10:00,3,G4ABC,1,0.50,1,2,3,4,5,6,7,8,9,0.30,-0.15,0.05", std::nullopt},
        {"10:00,3,G4ABC,1,0.50,1,2,3,4,5,6,7,8,9,0.30,,0.05", std::nullopt},
        {"10:00,3,G4ABC,1,-0.50,1,2,3,4,5,6,7,8,9", std::nullopt},
        {"10:00,3,G4ABC,1,0.50,1,2,3,4,5,6,7,8,9,0.30,0.15,400.00", std::nullopt},
    };
    for (const RowFormCase& c : cases) {
        const DayCsvRead read = readDayCsv(c.line + "\r\n", DateTime{2025, 1, 2, 0, 0, 0});
        if (c.split) {
            ASSERT_EQ(read.rows.size(), 1u) << c.line;
            EXPECT_EQ(read.rows[0].busySplitHundredths, *c.split) << c.line;
            EXPECT_EQ(read.rows[0].busyHundredthsPercent, 50) << c.line;
        } else {
            EXPECT_TRUE(read.rows.empty()) << c.line;
            EXPECT_EQ(read.skippedLines, 1) << c.line;
        }
    }
}

TEST(ReadDayCsv, SkipsTheHeaderOfEitherForm) {
    const std::string older =
        "Time,Packets,Top User,Top Total,Busy %,Hop 0,Hop 1,Hop 2,Hop 3,Hop 4,Hop 5,Hop 6,Hop "
        "7,Hop 8\r\n";
    const std::string row = "10:00,3,G4ABC,1,0.50,1,2,3,4,5,6,7,8,9\r\n";
    // The older 14-column header and the current one are both recognised, so neither counts as a
    // skipped line.
    for (const std::string& header : {older, dayCsvHeader()}) {
        const DayCsvRead read = readDayCsv(header + row, DateTime{2025, 1, 2, 0, 0, 0});
        EXPECT_EQ(read.rows.size(), 1u) << header;
        EXPECT_EQ(read.skippedLines, 0) << header;
    }
}

}  // namespace
}  // namespace bremora
