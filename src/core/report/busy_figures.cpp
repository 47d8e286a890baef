/*
 * Averages the busy share over the filled minutes of the store, finds the busiest of them, and
 * writes both figures as one line of text.
 */
#include "core/report/busy_figures.h"

#include "core/report/minute_figures.h"
#include "core/stats/busy_text.h"

namespace bremora {

BusyFigures busyFigures(const MinuteStore& store) {
    BusyFigures figures;
    std::int64_t sum = 0;
    std::int64_t minutes = 0;
    // The loop stops before the store's last slot; an unfilled minute adds to neither the sum nor
    // the minute count.
    for (std::size_t m = 0; m + 1 < store.size(); ++m) {
        const MinuteSlot& slot = store[m];
        if (!slot.filled)
            continue;
        sum += slot.busyHundredthsPercent;
        ++minutes;
        // The first filled minute is always taken; after that, the strict greater-than keeps the
        // earliest of equal maxima.
        if (figures.busiestMinute < 0 || slot.busyHundredthsPercent > figures.busiest) {
            figures.busiest = slot.busyHundredthsPercent;
            figures.busiestMinute = static_cast<std::int16_t>(m);
        }
    }
    if (minutes > 0)
        figures.average = static_cast<std::int16_t>((sum + minutes / 2) / minutes);
    return figures;
}

std::string busyFiguresText(const BusyFigures& figures) {
    std::string text = "Average " + percentText(figures.average) + " % busy";
    if (figures.busiestMinute >= 0) {
        text += ", busiest minute " + percentText(figures.busiest) + " % at " +
                minuteToText(figures.busiestMinute);
    }
    return text;
}

}  // namespace bremora
