/*
 * Checks the text views of a day's stored probe data: minute numbers shown as times, and parsing
 * and formatting of times of day. It also covers the label of a data panel, a grid with one row
 * per minute that holds data, and one line per bucket listing a minute's stations.
 */
#include "core/probe/probe_raw_data.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/probe/time_of_day.h"

namespace bremora {
namespace {

TEST(MinuteTimeText, HoursPlainMinutesTwoDigits) {
    // Hours are unpadded and minutes have two digits, and minute 1440 is accepted as "24:00".
    const std::pair<int, const char*> cases[] = {{0, "0:00"},    {9, "0:09"},    {10, "0:10"},
                                                 {65, "1:05"},   {600, "10:00"}, {1439, "23:59"},
                                                 {1440, "24:00"}};
    for (const auto& [minute, text] : cases)
        EXPECT_EQ(minuteTimeText(minute), text);
}

TEST(TimeOfDayText, ReadsOnlyValidTimes) {
    EXPECT_EQ(parseTimeOfDay("1:05"), (TimeOfDay{1, 5}));
    EXPECT_EQ(parseTimeOfDay("23:59"), (TimeOfDay{23, 59}));
    EXPECT_EQ(parseTimeOfDay("00:00"), (TimeOfDay{0, 0}));
    // A valid time has one or two hour digits, a colon, exactly two minute digits, hours 0..23 and
    // minutes 0..59. Signs, other separators and three-digit hours fail.
    for (const char* bad : {"24:00", "1:5", "1:60", ":05", "1-05", "+1:05", "1:+5", "", "123:00"})
        EXPECT_FALSE(parseTimeOfDay(bad)) << bad;
}

TEST(TimeOfDayText, Convert1440ToTimeGoesThroughTheTimeText) {
    EXPECT_EQ(convert1440toTime(0), (TimeOfDay{0, 0}));
    EXPECT_EQ(convert1440toTime(65), (TimeOfDay{1, 5}));
    EXPECT_EQ(convert1440toTime(1439), (TimeOfDay{23, 59}));
    // Minute 1440 fails here although its text is "24:00", because hour 24 does not parse; −1
    // fails too.
    EXPECT_FALSE(convert1440toTime(1440));
    EXPECT_FALSE(convert1440toTime(-1));
    // clockText pads the hour to two digits, unlike minuteTimeText.
    EXPECT_EQ(clockText({1, 5}), "01:05");
}

TEST(ProbeDataLabel, TwoDigitTimeAndTheEndOfTheDay) {
    EXPECT_EQ(probeDataLabel(65), "Probe Data - 01:05");
    EXPECT_EQ(probeDataLabel(0), "Probe Data - 00:00");
    // The label pads the hour and still gives 24:00 for minute 1440.
    EXPECT_EQ(probeDataLabel(1440), "Probe Data - 24:00");
}

class RawDataTest : public ::testing::Test {
  protected:
    std::unique_ptr<MinuteStore> store = std::make_unique<MinuteStore>();
};

TEST_F(RawDataTest, ADayWithoutProbeDataHasNoMinuteRows) {
    const TextGrid grid = minuteReliabilityGrid(*store);
    ASSERT_EQ(grid.columns.size(), 10u);
    EXPECT_EQ(grid.columns[0].header, "Time/Digi");
    // The time column has width 0, and each of the nine bucket columns is 840 twips wide.
    EXPECT_EQ(grid.columns[0].widthTwips, 0);
    for (std::size_t b = 0; b < 9; ++b) {
        EXPECT_EQ(grid.columns[b + 1].header, "Hop " + std::to_string(b));
        EXPECT_EQ(grid.columns[b + 1].widthTwips, 840);
    }
    // A store whose minutes are all zero gives no rows at all.
    EXPECT_TRUE(grid.rows.empty());
}

TEST_F(RawDataTest, OnlyMinutesWithDataAreListedWithTheirNonZeroBuckets) {
    (*store)[65].hopReliability[2] = 67;
    (*store)[65].hopReliability[0] = 100;
    (*store)[600].hopReliability[8] = 50;
    const TextGrid grid = minuteReliabilityGrid(*store);
    ASSERT_EQ(grid.rows.size(), 2u);
    // Rows come in minute order: the time, then the nine buckets, with "" for zero and "n%"
    // otherwise.
    EXPECT_EQ(grid.rows[0],
              (std::vector<std::string>{"1:05", "100%", "", "67%", "", "", "", "", "", ""}));
    EXPECT_EQ(grid.rows[1],
              (std::vector<std::string>{"10:00", "", "", "", "", "", "", "", "", "50%"}));
}

TEST_F(RawDataTest, StationLinesListEveryBucketOfTheMinute) {
    (*store)[65].setHopStationText(3, "N0PRB-1 (100%) G0ABC (50%) ");
    EXPECT_EQ(minuteStationLines(*store, 65),
              (std::vector<std::string>{"0, ", "1, ", "2, ", "3, N0PRB-1 (100%) G0ABC (50%) ",
                                        "4, ", "5, ", "6, ", "7, ", "8, "}));
    // Minute 1440 is still valid and gives nine empty bucket lines, while 1441 and −1 give no
    // lines.
    EXPECT_EQ(minuteStationLines(*store, 1440).size(), 9u);
    EXPECT_TRUE(minuteStationLines(*store, 1441).empty());
    EXPECT_TRUE(minuteStationLines(*store, -1).empty());
}

}  // namespace
}  // namespace bremora
