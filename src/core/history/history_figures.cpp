#include "core/history/history_figures.h"

#include <algorithm>

namespace bremora {

namespace {

void addMinute(HistoryFigures& figures, const MinuteFigures& minute) {
    const HistorySpan& span = figures.span;
    const std::int64_t offset = minute.localMinute - span.firstLocalMinute;
    if (offset < 0 || minute.localMinute >= span.endLocalMinute)
        return;
    HistoryBucket& bucket = figures.buckets[static_cast<std::size_t>(offset / span.bucketMinutes)];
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

HistoryFigures emptyFigures(const HistorySpan& span) {
    HistoryFigures figures;
    figures.span = span;
    figures.buckets.resize(static_cast<std::size_t>(span.bucketCount()));
    return figures;
}

// The span's own figures once every minute is in its bar.
void finish(HistoryFigures& figures) {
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
}

}  // namespace

HistoryFigures sumHistory(const HistorySpan& span, std::span<const MinuteFigures> minutes) {
    HistoryFigures figures = emptyFigures(span);
    for (const MinuteFigures& minute : minutes)
        addMinute(figures, minute);
    finish(figures);
    return figures;
}

HistoryFigures sumHistory(const HistorySpan& span, HistoryDatabase& database) {
    HistoryFigures figures = emptyFigures(span);
    database.forEachFigure(span.firstLocalMinute, span.endLocalMinute,
                           [&figures](const MinuteFigures& minute) { addMinute(figures, minute); });
    finish(figures);
    return figures;
}

}  // namespace bremora
