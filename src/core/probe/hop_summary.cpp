#include "core/probe/hop_summary.h"

#include <algorithm>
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

HopFigures::HopFigures(std::size_t places)
    : buckets_(places, kFree), reliabilities_(places), checkpoints_(places / kStride + 1) {}

void HopFigures::note(std::size_t place, const ProbeStation& station) {
    const auto bucket =
        station.inUse ? static_cast<std::uint8_t>(hopBucketOf(station.hops)) : kFree;
    if (bucket == buckets_[place] && station.reliability == reliabilities_[place])
        return;
    buckets_[place] = bucket;
    reliabilities_[place] = station.reliability;
    summedUpTo_ = std::min(summedUpTo_, place);
    changed_ = true;
    if (bucket != kFree) {
        usedEnd_ = std::max(usedEnd_, place + 1);
    } else {
        while (usedEnd_ > 0 && buckets_[usedEnd_ - 1] == kFree)
            --usedEnd_;
    }
}

HopSummary HopFigures::summarise() {
    HopSummary summary{};
    summariseInto(summary);
    return summary;
}

void HopFigures::summariseInto(HopSummary& summary) {
    if (changed_) {
        // Every checkpoint at or before summedUpTo_ holds the places before it as they
        // stand; the places from the last of them on are added again. When nothing before
        // the last summary's end changed (a new station after the others), the sums go on
        // from that summary's: the same additions in the same order.
        std::size_t place = summedUpTo_ / kStride * kStride;
        Running running = checkpoints_[place / kStride];
        if (summedUpTo_ == summaryEnd_) {
            place = summedUpTo_;
            running = total_;
        }
        const std::size_t end = std::max(usedEnd_, place);
        for (; place < end; ++place) {
            if (place % kStride == 0)
                checkpoints_[place / kStride] = running;
            const std::uint8_t bucket = buckets_[place];
            running.sums[bucket] += reliabilities_[place];
            ++running.counts[bucket];
        }
        if (place % kStride == 0)
            checkpoints_[place / kStride] = running;
        total_ = running;
        summedUpTo_ = end;
        summaryEnd_ = end;
        changed_ = false;
    }
    for (std::size_t b = 0; b < kHopBuckets; ++b) {
        HopBucket& bucket = summary[b];
        bucket.stations = total_.counts[b];
        bucket.reliabilitySum = total_.sums[b];
        bucket.average = bucket.stations > 0 ? bucket.reliabilitySum / bucket.stations : 0;
    }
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
