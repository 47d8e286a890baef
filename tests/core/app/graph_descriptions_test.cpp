/*
 * Tests the texts that describe each graph in words: the ten-minute window's bars oldest first,
 * the day's totals with its peak and last minute, the packets of the current minute by second, and
 * the average probe reliability for each hop count. Counts of 0 and 1 pick different wordings.
 */
#include "core/app/graph_descriptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace bremora {
namespace {

TEST(GraphDescriptions, TheTenMinuteGraphReadsItsBarsOldestFirst) {
    WindowBars bars{};
    // Index 0 is the oldest bar, read first.
    bars[0] = 12;
    bars[1] = 9;
    bars[2] = 14;
    EXPECT_EQ(windowGraphDescription(bars, 3),
              "Packets per minute, last 3 minutes of this 10-minute window: 12, 9, 14");
    EXPECT_EQ(windowGraphDescription(bars, 1),
              "Packets per minute, last 1 minute of this 10-minute window: 12");
    EXPECT_EQ(windowGraphDescription(bars, 0),
              "Packets per minute, this 10-minute window: no minute stored yet");
}

TEST(GraphDescriptions, TheDayGraphGivesItsTotalsPeakAndLastMinute) {
    auto store = std::make_unique<MinuteStore>();
    // With an empty store and -1 as the last minute, the text says no minute is stored.
    EXPECT_EQ(dayGraphDescription(*store, -1, 0, 0),
              "Packets per minute over 24 hours: no minute stored yet; Busy 0.0 %, 10 min 0.0 %");
    // Minute 845 is 14:05 (14 * 60 + 5) and 1111 is 18:31; the packets add up to 4 + 35 + 12 = 51.
    const std::pair<int, std::int16_t> minutes[] = {{600, 4}, {845, 35}, {1111, 12}};
    for (const auto& [minute, packets] : minutes) {
        (*store)[static_cast<std::size_t>(minute)].filled = true;
        (*store)[static_cast<std::size_t>(minute)].packets = packets;
    }
    // Percentages get one decimal, so 4.24 reads 4.2.
    EXPECT_EQ(dayGraphDescription(*store, 1111, 4.24, 2.9),
              "Packets per minute over 24 hours: 3 minutes stored, 51 packets, highest 35 at "
              "14:05, last 12 at 18:31; Busy 4.2 %, 10 min 2.9 %");
}

TEST(GraphDescriptions, TheDistributionAndHopGraphsSayWhatTheyHold) {
    EXPECT_EQ(distributionGraphDescription(14),
              "Packets by second of the current minute: 14 so far");
    HopSummary summary{};
    EXPECT_EQ(hopGraphDescription(summary),
              "Average probe reliability by digipeater hops: no probe station heard");
    summary[0] = {2, 200, 100, ""};
    summary[1] = {1, 85, 85, ""};
    // Index 8 is the last bucket and reads "8 hops or more"; a count of 1 takes the singular "hop"
    // and "station".
    summary[8] = {3, 150, 50, ""};
    EXPECT_EQ(hopGraphDescription(summary),
              "Average probe reliability by digipeater hops: 0 hops 100% (2 stations), 1 hop 85% "
              "(1 station), 8 hops or more 50% (3 stations)");
}

}  // namespace
}  // namespace bremora
