/*
 * Tests the helpers that summarise a MinuteStore: minuteToText, fitWidth for fixed-width columns,
 * the first and last filled minute, and minuteStats. minuteStats gives the minimum and maximum
 * counts, the minutes they fall in and the total. storeWith builds a heap store with chosen
 * minutes filled, and the PrintTo overloads let gtest name each parameter case in failures.
 */
#include "core/report/minute_figures.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

namespace bremora {
namespace {

std::unique_ptr<MinuteStore> storeWith(
    std::initializer_list<std::pair<int, std::int16_t>> minutes) {
    auto store = std::make_unique<MinuteStore>();
    // The key is the minute of the day, so 600 is 10:00.
    for (const auto& [minute, packets] : minutes) {
        (*store)[static_cast<std::size_t>(minute)].filled = true;
        (*store)[static_cast<std::size_t>(minute)].packets = packets;
    }
    return store;
}

struct TimeCase {
    std::int16_t minutes;
    const char* text;
};
// gtest finds this overload by name to print a case, rather than dumping its bytes.
void PrintTo(const TimeCase& c, std::ostream* out) {
    *out << c.minutes;
}
class MinuteToTextTest : public ::testing::TestWithParam<TimeCase> {};
TEST_P(MinuteToTextTest, WritesTwoDigitHoursAndMinutes) {
    EXPECT_EQ(minuteToText(GetParam().minutes), GetParam().text);
}
// 1440 is not folded back to 00:00: 1440 / 60 = 24 with remainder 0, so it is written as 24:00.
INSTANTIATE_TEST_SUITE_P(Times, MinuteToTextTest,
                         ::testing::Values(TimeCase{0, "00:00"}, TimeCase{605, "10:05"},
                                           TimeCase{1439, "23:59"}, TimeCase{1440, "24:00"}));

struct FitCase {
    const char* text;
    std::int16_t width;
    const char* fitted;
};
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << '"' << c.text << "\" in " << c.width;
}
class FitWidthTest : public ::testing::TestWithParam<FitCase> {};
TEST_P(FitWidthTest, CutsOrPads) {
    EXPECT_EQ(fitWidth(GetParam().text, GetParam().width), GetParam().fitted);
}
// At width 10 shorter text is padded with blanks and longer text is cut to its first 10
// characters. Width 0 gives an empty text.
INSTANTIATE_TEST_SUITE_P(Texts, FitWidthTest,
                         ::testing::Values(FitCase{"N0CALL-1", 10, "N0CALL-1  "},
                                           FitCase{"N0CALL-10X", 10, "N0CALL-10X"},
                                           FitCase{"N0CALL-10XY", 10, "N0CALL-10X"},
                                           FitCase{"", 3, "   "}, FitCase{"abc", 0, ""}));

// With nothing filled, the first and last minutes default to 0 and the extremes to -1. This is why
// the report prints Min -1 at 00:00.
TEST(MinuteFigures, AnEmptyStoreGivesZeroSpanAndMinusOneExtremes) {
    const auto store = storeWith({});
    EXPECT_EQ(firstFilledMinute(*store), 0);
    EXPECT_EQ(lastFilledMinute(*store), 0);
    const MinuteStats stats = minuteStats(*store);
    EXPECT_EQ(stats.minimum, -1);
    EXPECT_EQ(stats.maximum, -1);
    EXPECT_EQ(stats.minimumMinute, 0);
    EXPECT_EQ(stats.maximumMinute, 0);
    EXPECT_EQ(stats.total, 0);
}

// 601 and 603 both hold 9, and 602 and 604 both hold 2; the earlier minute wins each tie. The
// total is 5 + 9 + 2 + 9 + 2 = 27.
TEST(MinuteFigures, TiesKeepTheEarliestMinute) {
    const auto store = storeWith({{600, 5}, {601, 9}, {602, 2}, {603, 9}, {604, 2}});
    const MinuteStats stats = minuteStats(*store);
    EXPECT_EQ(stats.maximum, 9);
    EXPECT_EQ(stats.maximumMinute, 601);
    EXPECT_EQ(stats.minimum, 2);
    EXPECT_EQ(stats.minimumMinute, 602);
    EXPECT_EQ(stats.total, 27);
    EXPECT_EQ(firstFilledMinute(*store), 600);
    EXPECT_EQ(lastFilledMinute(*store), 604);
}

// Every count here is large, so the minimum, 999 at minute 61, has to come from the data.
TEST(MinuteFigures, ADayOfBusyMinutesReportsItsRealMinimum) {
    const auto store = storeWith({{60, 1200}, {61, 999}, {62, 1500}});
    const MinuteStats stats = minuteStats(*store);
    EXPECT_EQ(stats.minimum, 999);
    EXPECT_EQ(stats.minimumMinute, 61);
    EXPECT_EQ(stats.maximum, 1500);
    EXPECT_EQ(stats.maximumMinute, 62);
}

// Indices run from 0 to 1440, making 1441 slots, and 1441 × 32767 = 47,217,247. That is far beyond
// int16, so the total must be summed in a wider type.
TEST(MinuteFigures, TheTotalOfAFullDayAtTheCountersTopDoesNotWrap) {
    auto store = std::make_unique<MinuteStore>();
    for (MinuteSlot& slot : *store) {
        slot.filled = true;
        slot.packets = 32767;
    }
    EXPECT_EQ(minuteStats(*store).total, 1441 * 32767);
    EXPECT_EQ(lastFilledMinute(*store), 1440);
}

}  // namespace
}  // namespace bremora
