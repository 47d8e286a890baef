/*
 * Builds a span's bars from stored minutes or per-day sums, then the span-wide figures from those
 * bars. Every entry point starts from emptyFigures, feeds records through addMinute or addDay, and
 * ends with finish, which recomputes the totals from the bars alone. The database overload takes
 * day sums only when bars are a day wide and forEachDay returns true; otherwise it streams
 * minutes. resumHistoryDay clears just one day's bars, refills them the same way and reruns
 * finish, so every other bar keeps what was read before.
 */
#include "core/history/history_figures.h"

#include <algorithm>

namespace bremora {

namespace {

constexpr std::int64_t kMinutesPerDay = 1440;

void addMinute(HistoryFigures& figures, const MinuteFigures& minute) {
    const HistorySpan& span = figures.span;
    // The offset is counted in minutes from the span's first minute, and minutes outside the span
    // are dropped. Example: with 60-minute bars, a first minute of 1440 and a local minute of
    // 1530, the offset is 90, giving bar 1.
    const std::int64_t offset = minute.localMinute - span.firstLocalMinute;
    if (offset < 0 || minute.localMinute >= span.endLocalMinute)
        return;
    HistoryBucket& bucket = figures.buckets[static_cast<std::size_t>(offset / span.bucketMinutes)];
    const int packets = minute.packets;
    // The first minute in a bar seeds both extremes; otherwise the bar's initial 0 would stay its
    // minimum.
    if (bucket.minutes == 0) {
        bucket.minPerMinute = bucket.maxPerMinute = packets;
    } else {
        bucket.minPerMinute = std::min(bucket.minPerMinute, packets);
        bucket.maxPerMinute = std::max(bucket.maxPerMinute, packets);
    }
    ++bucket.minutes;
    bucket.packets += packets;
    // Hundredths are summed so that busyPercent can average them over the bar's stored minutes.
    bucket.busyHundredthsSum += minute.busyHundredthsPercent;
}

HistoryFigures emptyFigures(const HistorySpan& span) {
    HistoryFigures figures;
    figures.span = span;
    // Every bar starts with zero minutes, which is how a bar without data is recognised later.
    figures.buckets.resize(static_cast<std::size_t>(span.bucketCount()));
    return figures;
}

// A day's sums as the bar of a span with a bar per day.
void addDay(HistoryFigures& figures, const DayFigures& day) {
    const HistorySpan& span = figures.span;
    // The day's first local minute is localDay times 1440, and the bar index is the offset divided
    // by 1440. This matches the bar only when bars are a day wide, which both callers check first.
    // Days with no minutes are skipped, so their bar stays empty.
    const std::int64_t offset = day.localDay * kMinutesPerDay - span.firstLocalMinute;
    if (offset < 0 || day.localDay * kMinutesPerDay >= span.endLocalMinute || day.minutes == 0)
        return;
    HistoryBucket& bucket = figures.buckets[static_cast<std::size_t>(offset / kMinutesPerDay)];
    // The bar is assigned, not added to: one day's sums fill the whole bar.
    bucket.minutes = day.minutes;
    bucket.packets = day.packets;
    bucket.minPerMinute = day.minPackets;
    bucket.maxPerMinute = day.maxPackets;
    bucket.busyHundredthsSum = day.busyHundredthsSum;
}

// The span's own figures once every minute is in its bar.
void finish(HistoryFigures& figures) {
    // Everything is reset first because resumHistoryDay calls this again on figures that were
    // already finished.
    figures.bucketsWithData = 0;
    figures.totalPackets = 0;
    figures.minBucket = figures.maxBucket = 0;
    figures.averageBucket = 0.0;
    figures.maxBusyPercent = 0.0;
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
    // The average is taken over bars with data only. Example: 3 filled bars of 24 totalling 300
    // packets average 100.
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
    // The && ensures forEachDay is asked only for day-wide bars; if it returns false, the minutes
    // are read instead.
    const bool perDay =
        span.bucketMinutes == kMinutesPerDay &&
        database.forEachDay(span.firstLocalMinute / kMinutesPerDay,
                            span.endLocalMinute / kMinutesPerDay,
                            [&figures](const DayFigures& day) { addDay(figures, day); });
    if (!perDay) {
        database.forEachFigure(
            span.firstLocalMinute, span.endLocalMinute,
            [&figures](const MinuteFigures& minute) { addMinute(figures, minute); });
    }
    finish(figures);
    return figures;
}

void resumHistoryDay(HistoryFigures& figures, HistoryDatabase& database, std::int64_t day) {
    const HistorySpan& span = figures.span;
    // The day's minutes are clamped to the span; first >= end means the day lies outside it.
    const std::int64_t first = std::max(day * kMinutesPerDay, span.firstLocalMinute);
    const std::int64_t end = std::min((day + 1) * kMinutesPerDay, span.endLocalMinute);
    if (first >= end)
        return;
    // Example: with hourly bars, a span starting at minute 0 and day 0, this clears bars 0 up to
    // 24.
    const auto firstBucket =
        static_cast<std::size_t>((first - span.firstLocalMinute) / span.bucketMinutes);
    const auto endBucket =
        static_cast<std::size_t>((end - span.firstLocalMinute) / span.bucketMinutes);
    // Clearing is needed because addMinute accumulates; without it, re-read minutes would be
    // counted twice.
    std::fill(figures.buckets.begin() + static_cast<std::ptrdiff_t>(firstBucket),
              figures.buckets.begin() + static_cast<std::ptrdiff_t>(endBucket), HistoryBucket{});
    const bool perDay = span.bucketMinutes == kMinutesPerDay &&
                        database.forEachDay(day, day + 1, [&figures](const DayFigures& sums) {
                            addDay(figures, sums);
                        });
    if (!perDay) {
        database.forEachFigure(
            first, end, [&figures](const MinuteFigures& minute) { addMinute(figures, minute); });
    }
    finish(figures);
}

}  // namespace bremora
