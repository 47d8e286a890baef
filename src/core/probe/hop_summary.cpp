#include "core/probe/hop_summary.h"

#include <charconv>

#include "core/util/rounding.h"

namespace bremora {

std::size_t hopBucketOf(std::int16_t hops) {
    // A negative count cannot come from the path analysis; it must not index outside.
    if (hops < 0)
        return 0;
    const auto bucket = static_cast<std::size_t>(hops);
    return bucket < kHopBuckets ? bucket : kHopBuckets - 1;
}

HopSummary summariseHops(std::span<const ProbeStation> stations) {
    HopFigures figures(stations.size());
    for (std::size_t place = 0; place < stations.size(); ++place)
        figures.note(place, stations[place]);
    HopSummary summary = figures.summarise();
    addHopStationTexts(summary, stations);
    return summary;
}

HopFigures::HopFigures(std::size_t places) : buckets_(places, kFree), reliabilities_(places) {}

void HopFigures::note(std::size_t place, const ProbeStation& station) {
    buckets_[place] = station.inUse ? static_cast<std::uint8_t>(hopBucketOf(station.hops)) : kFree;
    reliabilities_[place] = station.reliability;
}

HopSummary HopFigures::summarise() const {
    // Free places add to a bucket of their own, so the walk has no branch; each bucket's
    // sum still takes its stations one by one in table order, as a 32-bit float.
    std::array<float, kHopBuckets + 1> sums{};
    std::array<std::int16_t, kHopBuckets + 1> counts{};
    for (std::size_t place = 0; place < buckets_.size(); ++place) {
        const std::uint8_t bucket = buckets_[place];
        sums[bucket] += reliabilities_[place];
        ++counts[bucket];
    }
    HopSummary summary{};
    for (std::size_t b = 0; b < kHopBuckets; ++b) {
        HopBucket& bucket = summary[b];
        bucket.stations = counts[b];
        bucket.reliabilitySum = sums[b];
        if (bucket.stations > 0)
            bucket.average = bucket.reliabilitySum / bucket.stations;
    }
    return summary;
}

void addHopStationTexts(HopSummary& summary, std::span<const ProbeStation> stations) {
    for (HopBucket& bucket : summary)
        bucket.stationText.clear();
    char number[24];
    for (const ProbeStation& station : stations) {
        if (!station.inUse)
            continue;
        std::string& text = summary[hopBucketOf(station.hops)].stationText;
        text += station.callsign;
        text += " (";
        const auto written =
            std::to_chars(number, number + sizeof number, roundHalfEven(station.reliability));
        text.append(number, written.ptr);
        text += "%) ";
    }
}

}  // namespace bremora
