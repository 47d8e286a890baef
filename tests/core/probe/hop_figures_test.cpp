// The hop figures kept as probes arrive sum exactly as a walk of the whole table in
// table order does, through stations added, updated, moved between buckets and freed.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "core/probe/hop_summary.h"

namespace bremora {
namespace {

// Each bucket's stations added one by one in table order, as 32-bit floats.
HopSummary walkedSums(const std::vector<ProbeStation>& stations) {
    HopSummary summary{};
    for (const ProbeStation& station : stations) {
        if (!station.inUse)
            continue;
        HopBucket& bucket = summary[hopBucketOf(station.hops)];
        bucket.reliabilitySum += station.reliability;
        ++bucket.stations;
    }
    for (HopBucket& bucket : summary) {
        if (bucket.stations > 0)
            bucket.average = bucket.reliabilitySum / bucket.stations;
    }
    return summary;
}

struct ChangeScript {
    const char* name;
    int changes;
    // Out of 100 changes: a new station at the first free place, one freed, and the rest
    // a station's reliability or hops changed in place.
    int addPercent;
    int freePercent;
    int hopKinds;  // hop counts drawn from 0 .. hopKinds - 1
};

class HopFiguresKept : public ::testing::TestWithParam<ChangeScript> {};

TEST_P(HopFiguresKept, EverySummaryEqualsTheWalkOfTheTable) {
    const ChangeScript& script = GetParam();
    std::vector<ProbeStation> stations(kProbeTableSize);
    HopFigures figures(stations.size());
    std::mt19937 random(1213);
    const auto reliability = [&random] {
        // The shares a probe hour gives: actual over expected, up to 100 %.
        const auto expected = static_cast<int>(random() % 60 + 1);
        const auto actual = static_cast<int>(random() % static_cast<unsigned>(expected) + 1);
        return static_cast<float>(100.0 / expected * actual);
    };
    int compared = 0;
    for (int i = 0; i < script.changes; ++i) {
        const auto roll = static_cast<int>(random() % 100);
        std::size_t place = random() % stations.size();
        if (roll < script.addPercent) {
            place = 0;
            while (place < stations.size() && stations[place].inUse)
                ++place;
            if (place == stations.size())
                continue;
            stations[place].inUse = true;
            stations[place].reliability = 100;
            stations[place].hops =
                static_cast<std::int16_t>(random() % static_cast<unsigned>(script.hopKinds));
        } else if (roll < script.addPercent + script.freePercent) {
            stations[place].inUse = false;
        } else if (stations[place].inUse) {
            stations[place].reliability = reliability();
            if (random() % 4 == 0)
                stations[place].hops =
                    static_cast<std::int16_t>(random() % static_cast<unsigned>(script.hopKinds));
        }
        figures.note(place, stations[place]);
        // Summaries are asked now and then, as probes and the minute roll-over ask.
        if (random() % 3 != 0)
            continue;
        const HopSummary kept = figures.summarise();
        const HopSummary walked = walkedSums(stations);
        for (std::size_t b = 0; b < kHopBuckets; ++b) {
            ASSERT_EQ(kept[b].stations, walked[b].stations) << "change " << i << " bucket " << b;
            ASSERT_EQ(kept[b].reliabilitySum, walked[b].reliabilitySum)
                << "change " << i << " bucket " << b;
            ASSERT_EQ(kept[b].average, walked[b].average) << "change " << i << " bucket " << b;
        }
        ++compared;
    }
    EXPECT_GT(compared, script.changes / 4);
}

INSTANTIATE_TEST_SUITE_P(Scripts, HopFiguresKept,
                         ::testing::Values(
                             // A table filling up with new stations, one hop count.
                             ChangeScript{"FillingOneBucket", 3000, 60, 2, 1},
                             // A full table whose stations change their figures all over.
                             ChangeScript{"BusyFullTable", 20000, 10, 1, 9},
                             // Stations coming and going, hops beyond the last bucket among them.
                             ChangeScript{"ComingAndGoing", 20000, 35, 30, 12},
                             // The expiry pass frees most of the table, then it fills again.
                             ChangeScript{"MostlyFreed", 20000, 20, 70, 4}),
                         [](const ::testing::TestParamInfo<ChangeScript>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace bremora
