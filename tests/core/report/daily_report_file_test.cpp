/*
 * Tests the daily report file: its name, built from the date and the month abbreviations in
 * DateTimeTexts, and writeDailyReportFile, which renders a MinuteStore through a Report into a
 * CRLF-ended file in a given folder. SetUp gives each test a fresh folder and TearDown removes it.
 * The store is seeded with one filled minute, so the written text is fully predictable.
 * writeDailyReportFile returns an empty string on success and an error text otherwise.
 */
#include "core/report/daily_report_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "support/program_folder_test.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;

using testing::readFile;

class DailyReportFileTest : public ::testing::Test {
  protected:
    // Minute 605 is 10:05 (10 × 60 + 5), so the span, minimum, maximum and the single raw row all
    // point at 10:05 with 4 packets.
    void SetUp() override {
        folder = testing::freshTestFolder();
        (*store)[605].filled = true;
        (*store)[605].packets = 4;
        (*store)[605].topUser = "G4ABC";
        (*store)[605].topTotal = 3;
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    std::unique_ptr<MinuteStore> store = std::make_unique<MinuteStore>();
    DateTimeTexts texts;
    Report report;
};

TEST_F(DailyReportFileTest, TheNameCarriesTheDayWithoutLeadingZeroAndTheMonthAbbreviation) {
    // The day is written as 5, not 05, and month 12 takes the default abbreviation Dec.
    EXPECT_EQ(dailyReportFileName({2023, 12, 5, 23, 59, 57}, texts), "BremoraReport5-Dec-2023.txt");
    // monthAbbreviations is zero-based, so index 2 is March and only the March name changes.
    texts.monthAbbreviations[2] = "mars";
    EXPECT_EQ(dailyReportFileName({2024, 3, 17, 0, 0, 0}, texts), "BremoraReport17-mars-2024.txt");
}

TEST_F(DailyReportFileTest, WritesTheReportLinesWithCrLfReplacingAnOldFile) {
    const fs::path file = folder / "BremoraReport5-Dec-2023.txt";
    {
        // The old file is longer than the report, so any leftover x bytes after the report would
        // show that the write did not truncate.
        std::ofstream old(file, std::ios::binary);
        old << std::string(5000, 'x');
    }
    const DateTime day{2023, 12, 5, 23, 59, 57};
    // With one filled minute the span is 10:05 to 10:05, and the hours figure is 00:00.
    EXPECT_EQ(writeDailyReportFile(folder, *store, day, day, texts, report), "");
    EXPECT_EQ(readFile(file),
              "Bremora Report 05/12/2023 23:59:57\r\n"
              "----------------------------------\r\n"
              "\r\n"
              "24 Hour Summary [10:05 to 10:05]\r\n"
              "--------------------------------\r\n"
              "--Minute Min 4 at 10:05\r\n"
              "--Minute Max 4 at 10:05\r\n"
              "--Total 4 packets in 00:00 hours\r\n"
              "\r\n"
              "Raw Data: \r\n"
              "----------\r\n"
              "Time    TopUser    TopTotal  Total\r\n"
              "----------------------------------\r\n"
              "--10:05 G4ABC      3         4\r\n"
              "\r\n"
              "End Of Report\r\n");
}

TEST_F(DailyReportFileTest, AnEarlierDaysStoreIsNamedForThatDayAndHeadedWithNow) {
    const DateTime day{2023, 12, 4, 0, 0, 0};
    const DateTime now{2023, 12, 6, 8, 15, 0};
    EXPECT_EQ(writeDailyReportFile(folder, *store, day, now, texts, report), "");
    // The name follows `day` (4 Dec), while the first 36 characters, the 34-character title plus
    // CRLF, carry `now`.
    const std::string text = readFile(folder / dailyReportFileName(day, texts));
    EXPECT_EQ(text.substr(0, 36), "Bremora Report 06/12/2023 08:15:00\r\n");
}

TEST_F(DailyReportFileTest, AFolderThatCannotBeWrittenReportsTheError) {
    const DateTime day{2023, 12, 5, 23, 59, 57};
    // The subfolder is never created, so the write fails and the fixed error text comes back
    // instead of an empty string.
    EXPECT_EQ(writeDailyReportFile(folder / "missing", *store, day, day, texts, report),
              "Error producing daily report");
}

}  // namespace
}  // namespace bremora
