#pragma once
// The probe table summed up per digipeater hop count: what the hop graph shows and
// what the minute roll-over copies into the 24-hour store.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/probe/probe_station.h"
#include "core/stats/minute_slot.h"

namespace bremora {

struct HopBucket {
    std::int16_t stations = 0;
    float reliabilitySum = 0;
    // reliabilitySum / stations; 0 while the bucket is empty.
    float average = 0;
    // Per station in table order: callsign, " (", rounded reliability, "%)", " ".
    std::string stationText;
};

// Buckets 0 to 8; bucket 8 also takes every hop count above 8.
using HopSummary = std::array<HopBucket, kHopBuckets>;

std::size_t hopBucketOf(std::int16_t hops);

// Sums the in-use stations, in table order.
HopSummary summariseHops(std::span<const ProbeStation> stations);
// Fills the station texts of `summary`, whose figures came from the same stations.
void addHopStationTexts(HopSummary& summary, std::span<const ProbeStation> stations);

// What the figures of a summary need of each place of the probe table, kept beside it.
// Each bucket's sum takes its stations one by one in table order, as a 32-bit float, so
// a changed station changes the sums only from its place on: the running sums are kept
// at every 32nd place, and a summary adds up again only from the one before the first
// place changed, to the last place in use. A probe of a new station, which takes the
// first free place, costs a few dozen additions rather than a walk of the table.
class HopFigures {
  public:
    explicit HopFigures(std::size_t places);

    // Takes the place's station as it now stands, in use or free.
    void note(std::size_t place, const ProbeStation& station);
    // The figures of the summary (stations, sums and averages, in table order), without
    // the station texts: all that the hop graph's bars need.
    HopSummary summarise();
    // The same figures written into `summary`, whose station texts stay as they are.
    void summariseInto(HopSummary& summary);

  private:
    static constexpr std::uint8_t kFree = kHopBuckets;
    static constexpr std::size_t kStride = 32;
    // Free places add to a bucket of their own, so the walk has no branch.
    struct Running {
        std::array<float, kHopBuckets + 1> sums{};
        std::array<std::int16_t, kHopBuckets + 1> counts{};
    };

    std::vector<std::uint8_t> buckets_;  // kFree for a free place
    std::vector<float> reliabilities_;
    // checkpoints_[c]: the running sums of places before c * kStride.
    std::vector<Running> checkpoints_;
    // The sums of every place in use, as the last summary left them.
    Running total_;
    // Places before it are summed as they stand; from it on some may have changed.
    std::size_t summedUpTo_ = 0;
    // Where the last summary stopped adding.
    std::size_t summaryEnd_ = 0;
    // One past the last place in use.
    std::size_t usedEnd_ = 0;
    bool changed_ = false;
};

}  // namespace bremora
