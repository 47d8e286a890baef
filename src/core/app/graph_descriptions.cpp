/*
 * Builds one-sentence text descriptions of four graphs from the figures they draw: the 10-minute
 * window, the day, the current minute by second and reliability by hops. Counts take a singular
 * noun only when exactly one.
 */
#include "core/app/graph_descriptions.h"

#include "core/report/minute_figures.h"
#include "core/stats/busy_text.h"
#include "core/util/rounding.h"

namespace bremora {

namespace {

std::string counted(std::int64_t count, const char* one, const char* many) {
    return decimal(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string windowGraphDescription(const WindowBars& bars, int minutes) {
    if (minutes <= 0)
        return "Packets per minute, this 10-minute window: no minute stored yet";
    std::string text = "Packets per minute, last " + counted(minutes, "minute", "minutes") +
                       " of this 10-minute window: ";
    // Stops at the smaller of `minutes` and the bars held, so an oversized count never reads past
    // the array. For example, minutes 3 with bars 4, 0, 7, … lists "4, 0, 7".
    for (int i = 0; i < minutes && i < static_cast<int>(bars.size()); ++i) {
        text += i == 0 ? "" : ", ";
        text += decimal(bars[static_cast<std::size_t>(i)]);
    }
    return text;
}

std::string dayGraphDescription(const MinuteStore& store, int lastStoredMinute,
                                double minutePercent, double recentPercent) {
    std::string text = "Packets per minute over 24 hours: ";
    int stored = 0;
    // The stored count comes from the filled slots alone. The "last" part is added only when
    // lastStoredMinute lies inside the store, so -1 leaves it out.
    for (const MinuteSlot& slot : store)
        stored += slot.filled ? 1 : 0;
    if (stored == 0) {
        text += "no minute stored yet";
    } else {
        const MinuteStats stats = minuteStats(store);
        text += counted(stored, "minute", "minutes") + " stored, " +
                counted(stats.total, "packet", "packets") + ", highest " + decimal(stats.maximum) +
                " at " + minuteToText(stats.maximumMinute);
        if (lastStoredMinute >= 0 && lastStoredMinute < static_cast<int>(store.size())) {
            text += ", last " + decimal(store[static_cast<std::size_t>(lastStoredMinute)].packets) +
                    " at " + minuteToText(static_cast<std::int16_t>(lastStoredMinute));
        }
    }
    // The channel's busy share, as the graph writes it in its caption band.
    text += "; " + busyCaption(minutePercent, recentPercent);
    return text;
}

std::string distributionGraphDescription(int minutePackets) {
    return "Packets by second of the current minute: " + decimal(minutePackets) + " so far";
}

std::string hopGraphDescription(const HopSummary& summary) {
    std::string text = "Average probe reliability by digipeater hops: ";
    bool any = false;
    for (std::size_t hops = 0; hops < summary.size(); ++hops) {
        const HopBucket& bucket = summary[hops];
        // Buckets with no station are skipped, and the final bucket reads "or more". A bucket at
        // hop 1 with average 87.5 and 3 stations gives "1 hop 88% (3 stations)", since half-even
        // rounding takes 87.5 to 88. When every bucket is empty, the text ends "no probe station
        // heard".
        if (bucket.stations <= 0)
            continue;
        text += any ? ", " : "";
        any = true;
        text += counted(static_cast<std::int64_t>(hops), "hop", "hops");
        if (hops + 1 == summary.size())
            text += " or more";
        text += " " + decimal(roundHalfEven(bucket.average)) + "% (" +
                counted(bucket.stations, "station", "stations") + ")";
    }
    return any ? text : text + "no probe station heard";
}

}  // namespace bremora
