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
    HopSummary summary = summariseHopFigures(stations);
    addHopStationTexts(summary, stations);
    return summary;
}

HopSummary summariseHopFigures(std::span<const ProbeStation> stations) {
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
