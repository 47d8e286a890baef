#include "core/probe/hop_summary.h"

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
    HopSummary summary{};
    for (const ProbeStation& station : stations) {
        if (!station.inUse)
            continue;
        HopBucket& bucket = summary[hopBucketOf(station.hops)];
        bucket.reliabilitySum += station.reliability;
        ++bucket.stations;
        bucket.stationText += station.callsign;
        bucket.stationText += " (";
        bucket.stationText += std::to_string(roundHalfEven(station.reliability));
        bucket.stationText += "%) ";
    }
    for (HopBucket& bucket : summary) {
        if (bucket.stations > 0)
            bucket.average = bucket.reliabilitySum / bucket.stations;
    }
    return summary;
}

}  // namespace bremora
