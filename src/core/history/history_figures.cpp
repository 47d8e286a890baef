#include "core/history/history_figures.h"

#include <algorithm>

namespace bremora {

HistoryFigures sumHistory(const HistorySpan& span, std::span<const MinuteFigures> minutes) {
    HistoryFigures figures;
    figures.span = span;
    figures.buckets.resize(static_cast<std::size_t>(span.bucketCount()));
    for (const MinuteFigures& minute : minutes) {
        const std::int64_t offset = minute.localMinute - span.firstLocalMinute;
        if (offset < 0 || minute.localMinute >= span.endLocalMinute)
            continue;
        HistoryBucket& bucket =
            figures.buckets[static_cast<std::size_t>(offset / span.bucketMinutes)];
        const int packets = minute.packets;
        if (bucket.minutes == 0) {
            bucket.minPerMinute = bucket.maxPerMinute = packets;
        } else {
            bucket.minPerMinute = std::min(bucket.minPerMinute, packets);
            bucket.maxPerMinute = std::max(bucket.maxPerMinute, packets);
        }
        ++bucket.minutes;
        bucket.packets += packets;
        bucket.busyHundredthsSum += minute.busyHundredthsPercent;
    }
    for (const HistoryBucket& bucket : figures.buckets) {
        if (bucket.minutes == 0)
            continue;
        if (figures.bucketsWithData == 0) {
            figures.minBucket = figures.maxBucket = bucket.packets;
        } else {
            figures.minBucket = std::min(figures.minBucket, bucket.packets);
            figures.maxBucket = std::max(figures.maxBucket, bucket.packets);
        }
        ++figures.bucketsWithData;
        figures.totalPackets += bucket.packets;
        figures.maxBusyPercent = std::max(figures.maxBusyPercent, bucket.busyPercent());
    }
    if (figures.bucketsWithData > 0)
        figures.averageBucket = double(figures.totalPackets) / figures.bucketsWithData;
    return figures;
}

}  // namespace bremora
