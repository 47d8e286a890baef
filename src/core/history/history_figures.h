#pragma once
// The stored minutes of a span summed into its bars: packets, minutes stored, the
// quietest and busiest minute and the busy share of each bar, and the minimum, average
// and maximum bar of the span.
#include <cstdint>
#include <span>
#include <vector>

#include "core/history/history_database.h"
#include "core/history/history_span.h"

namespace bremora {

struct HistoryBucket {
    int minutes = 0;  // stored minutes in the bar; 0 for a bar without data
    std::int64_t packets = 0;
    int minPerMinute = 0;
    int maxPerMinute = 0;
    std::int64_t busyHundredthsSum = 0;

    double averagePerMinute() const { return minutes == 0 ? 0.0 : double(packets) / minutes; }
    // The busy share of the stored minutes, in percent.
    double busyPercent() const {
        return minutes == 0 ? 0.0 : double(busyHundredthsSum) / minutes / 100.0;
    }
};

struct HistoryFigures {
    HistorySpan span;
    std::vector<HistoryBucket> buckets;
    // Over the bars holding data; all 0 when none does.
    int bucketsWithData = 0;
    std::int64_t totalPackets = 0;
    std::int64_t minBucket = 0;
    std::int64_t maxBucket = 0;
    double averageBucket = 0.0;
    double maxBusyPercent = 0.0;
};

// `minutes` are the span's, in any order; minutes outside it are ignored.
HistoryFigures sumHistory(const HistorySpan& span, std::span<const MinuteFigures> minutes);
// The span as the file holds it: a bar per day from the days' sums, shorter bars from
// the minutes, read once without gathering them.
HistoryFigures sumHistory(const HistorySpan& span, HistoryDatabase& database);
// The bars of local day `day` read again, when the span holds it, and the span's own
// figures after them: what a minute written changes.
void resumHistoryDay(HistoryFigures& figures, HistoryDatabase& database, std::int64_t day);

}  // namespace bremora
