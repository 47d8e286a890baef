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

// What the figures of a summary need of each place of the probe table, kept beside it:
// summing walks two small arrays instead of the stations themselves.
class HopFigures {
  public:
    explicit HopFigures(std::size_t places);

    // Takes the place's station as it now stands, in use or free.
    void note(std::size_t place, const ProbeStation& station);
    // The figures of the summary (stations, sums and averages, in table order), without
    // the station texts: all that the hop graph's bars need.
    HopSummary summarise() const;

  private:
    static constexpr std::uint8_t kFree = kHopBuckets;
    std::vector<std::uint8_t> buckets_;  // kFree for a free place
    std::vector<float> reliabilities_;
};

}  // namespace bremora
