/*
 * Tests Report, which turns a MinuteStore into the lines of the daily report. The lines are a
 * dated heading with its underline, the 24-hour summary of span, minimum, maximum and total, a raw
 * row per filled minute, and an end line. The fixture inherits a LoadCounter driven by a test
 * clock, so minutes are filled as the program fills them. joined makes the lines one newline-ended
 * text for whole-report comparisons.
 */
#include "core/report/report.h"

#include <gtest/gtest.h>

#include <string>

#include "core/stats/load_counter_fixture.h"

namespace bremora {
namespace {

std::string joined(std::span<const std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class ReportTest : public testing::LoadCounterTest {
  protected:
    DateTimeTexts texts;  // day/month/year, 24-hour time, English months
    Report report;
};

// 09:59 has 7 packets with N0CALL-1 on top at 3; 10:00 has 5 + 4 + 3 = 12 with N0CALL-7 on top at
// 5; 10:01 closes empty; 10:02 has 10 + 9 + 6 = 25. That gives a minimum of 0 at 10:01, a maximum
// of 25 and a total of 44. The span from 09:59 to 10:02 is 3 minutes, shown as 00:03.
TEST_F(ReportTest, TheWorkedExampleByteForByte) {
    clock.set({2023, 12, 11, 9, 58, 30});
    counter->timer2Tick();  // started too late in 09:58 to arm it
    closeMinute(
        9, 59,
        {"N0CALL-1", "N0CALL-2", "N0CALL-1", "N0CALL-3", "N0CALL-1", "N0CALL-2", "N0CALL-4"});
    std::vector<std::string> ten00(5, "N0CALL-7");
    for (int i = 0; i < 4; ++i)
        ten00.push_back("N0CALL-" + std::to_string(i));
    ten00.insert(ten00.end(), 3, "N0CALL-6");
    closeMinute(10, 0, ten00);
    // A minute closed with no packets is still filled, so it gets a row with a blank user and
    // zeros.
    closeMinute(10, 1, 0);
    std::vector<std::string> ten02(10, "N0CALL-1");
    ten02.insert(ten02.end(), 9, "N0CALL-2");
    ten02.insert(ten02.end(), 6, "N0CALL-3");
    closeMinute(10, 2, ten02);
    clock.setTime(10, 3, 20);

    report.buildReport(counter->minuteStore(), clock.now(), texts);
    EXPECT_EQ(joined(report.lines()),
              "Bremora Report 11/12/2023 10:03:20\n"
              "----------------------------------\n"
              "\n"
              "24 Hour Summary [09:59 to 10:02]\n"
              "--------------------------------\n"
              "--Minute Min 0 at 10:01\n"
              "--Minute Max 25 at 10:02\n"
              "--Total 44 packets in 00:03 hours\n"
              "\n"
              "Raw Data: \n"
              "----------\n"
              "Time    TopUser    TopTotal  Total\n"
              "----------------------------------\n"
              "--09:59 N0CALL-1   3         7\n"
              "--10:00 N0CALL-7   5         12\n"
              "--10:01            0         0\n"
              "--10:02 N0CALL-1   10        25\n"
              "\n"
              "End Of Report\n");
}

TEST_F(ReportTest, AnEmptyStoreStillBuildsTheSummary) {
    report.buildReport(counter->minuteStore(), {2023, 12, 11, 0, 0, 1}, texts);
    // 13 heading and summary lines, no raw rows, then a blank line and End Of Report.
    ASSERT_EQ(report.lines().size(), 15u);
    EXPECT_EQ(report.lines()[3], "24 Hour Summary [00:00 to 00:00]");
    EXPECT_EQ(report.lines()[5], "--Minute Min -1 at 00:00");
    EXPECT_EQ(report.lines()[6], "--Minute Max -1 at 00:00");
    EXPECT_EQ(report.lines()[7], "--Total 0 packets in 00:00 hours");
    EXPECT_EQ(report.lines()[12], "----------------------------------");
    EXPECT_EQ(report.lines()[14], "End Of Report");
}

// The span is the last minus the first filled minute, 1439 - 0 = 1439 minutes, shown as 23:59. The
// 1440 rows sit between 13 leading lines and 2 closing lines.
TEST_F(ReportTest, AWholeDaySpans2359HoursAndFitsItsLines) {
    MinuteStore& store = const_cast<MinuteStore&>(counter->minuteStore());
    for (std::size_t m = 0; m < 1440; ++m) {
        store[m].filled = true;
        store[m].packets = 1;
    }
    report.buildReport(store, {2023, 12, 11, 23, 59, 58}, texts);
    EXPECT_EQ(report.lines()[3], "24 Hour Summary [00:00 to 23:59]");
    EXPECT_EQ(report.lines()[7], "--Total 1440 packets in 23:59 hours");
    EXPECT_EQ(report.lines().size(), 13u + 1440u + 2u);
    EXPECT_EQ(report.lines().back(), "End Of Report");
    // Built again, it starts over rather than adding below.
    report.buildReport(store, {2023, 12, 11, 23, 59, 58}, texts);
    EXPECT_EQ(report.lines().size(), 13u + 1440u + 2u);
}

TEST_F(ReportTest, ATenCharacterTopUserIsShownWholeBeforeItsBlank) {
    closeMinute(12, 1, {"N0CALL-10X", "N0CALL-10X", "G4ABC"});
    report.buildReport(counter->minuteStore(), clock.now(), texts);
    EXPECT_EQ(report.lines()[13], "--12:01 N0CALL-10X 2         3");
}

// The underline matches the heading's length: 15 for Bremora Report plus a blank, 10 for the date,
// 1 blank and 11 for the 12-hour time, 37 in all.
TEST_F(ReportTest, TheDateAndTimeFollowTheGivenForms) {
    texts.shortDatePattern = "%m/%d/%Y";
    texts.longTimePattern = "%I:%M:%S %p";
    report.buildReport(counter->minuteStore(), {2023, 12, 11, 22, 3, 20}, texts);
    EXPECT_EQ(report.lines()[0], "Bremora Report 12/11/2023 10:03:20 PM");
    EXPECT_EQ(report.lines()[1], std::string(37, '-'));
}

// An empty line and an index past the last line both give an empty underline.
TEST_F(ReportTest, UnderlineRepeatsACharacterToTheLinesLength) {
    report.addReportLine("abc");
    report.addReportLine("");
    EXPECT_EQ(report.underline(0, '='), "===");
    EXPECT_EQ(report.underline(1, '='), "");
    EXPECT_EQ(report.underline(2, '='), "");
}

}  // namespace
}  // namespace bremora
