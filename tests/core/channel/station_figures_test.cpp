// Several kept days of a station as one row of the Channel Stations table.
#include <gtest/gtest.h>

#include <vector>

#include "core/channel/station_figures.h"

namespace bremora {
namespace {

// One kept day of one station; a position of 0 means none was sent that day.
struct DayFigures {
    const char* callsign;
    std::int64_t day;
    std::uint32_t frames;
    double airtime;
    std::vector<std::uint16_t> intervals;
    const char* path;
    std::int16_t hops;
    std::uint64_t position;  // 0: none sent
    bool moved;
};

// The fields not in DayFigures are fixed so their sums can be checked: digipeated is half the
// frames rounded down, duplicates 1 a day, airtime {airtime, 0, 0.25}, and first and last heard at
// 01:00 and 02:00 of the day (day * 86400 + 3600 and + 7200).
std::vector<StationDay> daysOf(const std::vector<DayFigures>& figures) {
    std::vector<StationDay> days;
    for (const DayFigures& f : figures) {
        StationDay& kept = days.emplace_back();
        kept.day = f.day;
        ChannelStation& s = kept.station;
        s.callsign.assign(f.callsign);
        s.frames = f.frames;
        s.digipeated = f.frames / 2;
        s.duplicates = 1;
        s.airtime = {f.airtime, 0.0, 0.25};
        s.firstHeard = f.day * 86400 + 3600;
        s.lastHeard = f.day * 86400 + 7200;
        s.setIntervals(f.intervals);
        s.path.assign(f.path);
        s.maxHops = f.hops;
        s.positionKnown = f.position != 0;
        s.positionKey = f.position;
        s.moved = f.moved;
    }
    return days;
}

TEST(CombineStationDays, SumsCountsAndAirtimeAndCombinesTheRest) {
    const auto rows = combineStationDays(daysOf({
        {"DL1XYZ-2", 100, 10, 4.0, {600, 600, 610}, "WIDE2-1", 0, 7, false},
        {"DL1XYZ-2", 101, 20, 8.0, {590, 600}, "WIDE2-2", 2, 7, false},
        {"DL1XYZ-2", 103, 4, 1.0, {30}, "WIDE2-1", 1, 7, false},
        {"G4ABC-9", 101, 3, 1.5, {}, "WIDE1-1,WIDE2-1", 1, 5, false},
        {"M0XYZ-5", 99, 2, 0.5, {20, 40}, "RELAY", 3, 8, false},
        {"M0XYZ-5", 102, 2, 0.5, {100, 200}, "WIDE1-1", 0, 9, false},
    }));
    // Three distinct callsigns over six days give three rows.
    ASSERT_EQ(rows.size(), 3u);

    const StationFigures& digi = rows[0];
    EXPECT_EQ(digi.callsign.view(), "DL1XYZ-2");
    // Frames 10 + 20 + 4 = 34; duplicates one a day, so 3; airtime 4 + 8 + 1 = 13 and 3 x 0.25 =
    // 0.75 in the third slot.
    EXPECT_EQ(digi.frames, 34u);
    EXPECT_EQ(digi.digipeated, 5u + 10u + 2u);
    EXPECT_EQ(digi.duplicates, 3u);
    EXPECT_DOUBLE_EQ(digi.airtime[0], 13.0);
    EXPECT_DOUBLE_EQ(digi.airtime[2], 0.75);
    // firstHeard comes from the earliest day, 100, and lastHeard from the latest, 103.
    EXPECT_EQ(digi.firstHeard, 100 * 86400 + 3600);
    EXPECT_EQ(digi.lastHeard, 103 * 86400 + 7200);
    // Six intervals together: 30 590 600 600 600 610.
    EXPECT_DOUBLE_EQ(digi.medianIntervalSeconds(), 600.0);
    // maxHops is the largest of the days' 0, 2 and 1, while the path is day 103's, though day 101
    // sent WIDE2-2.
    EXPECT_EQ(digi.maxHops, 2);
    EXPECT_EQ(digi.path.view(), "WIDE2-1");  // the latest day's
    // Position 7 on every day: known and not moved.
    EXPECT_TRUE(digi.positionKnown);
    EXPECT_FALSE(digi.moved);

    const StationFigures& tracker = rows[1];
    EXPECT_EQ(tracker.frames, 3u);
    // G4ABC-9's one day has no intervals, so the median is -1.
    EXPECT_DOUBLE_EQ(tracker.medianIntervalSeconds(), -1.0);  // never a second frame

    // Its position differs from one day to another: it moved.
    const StationFigures& old = rows[2];
    // Each day says not moved, yet position 8 on day 99 and 9 on day 102 differ.
    EXPECT_TRUE(old.moved);
    EXPECT_EQ(old.path.view(), "WIDE1-1");
    // The path is day 102's; the 3 hops come from the older day 99.
    EXPECT_EQ(old.maxHops, 3);
    // Pooled intervals 20 40 100 200 are even in number, so the median is the mean of 40 and 100,
    // 70; likewise 600 and 600 for the six above.
    EXPECT_DOUBLE_EQ(old.medianIntervalSeconds(), 70.0);  // 20 40 | 100 200
}

// 40 status frames cycle through 26 letters, with gaps of 40, 25, 25 s repeating.
TEST(CombineStationDays, OneDayGivesTheDaysOwnFigures) {
    ChannelStations stations;
    std::int64_t now = 1000;
    for (int i = 0; i < 40; ++i) {
        const std::string info = ">status " + std::string(1, static_cast<char>('a' + i % 26));
        stations.frameHeard({"APRS", "G4ABC-9", "WIDE1-1", info, info.size()}, 0.3, now);
        now += i % 3 == 0 ? 40 : 25;
    }
    ASSERT_EQ(stations.stations().size(), 1u);
    const ChannelStation& station = stations.stations()[0];
    // A single day combined must give that day's own figures unchanged.
    const auto rows = combineStationDays(std::vector<StationDay>{{5, station}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].medianIntervalSeconds(), station.medianIntervalSeconds());
    EXPECT_EQ(rows[0].frames, station.frames);
    EXPECT_EQ(rows[0].duplicates, station.duplicates);
    EXPECT_EQ(rows[0].path.view(), station.path.view());

    // The kept intervals, oldest first, make the same station again.
    std::array<std::uint16_t, ChannelStation::kIntervals> ordered{};
    ChannelStation copy;
    // intervalsInOrder fills ordered oldest first and returns how many it wrote; 40 frames give 39
    // gaps, enough to fill every kept slot, so the rebuilt copy holds kIntervals of them.
    copy.setIntervals(std::span(ordered.data(), station.intervalsInOrder(ordered)));
    EXPECT_EQ(copy.intervalCount, ChannelStation::kIntervals);
    EXPECT_EQ(copy.medianIntervalSeconds(), station.medianIntervalSeconds());
}

}  // namespace
}  // namespace bremora
