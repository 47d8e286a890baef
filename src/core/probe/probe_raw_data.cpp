/*
 * Builds the raw-data panel's contents from the minute store: a grid of per-minute bucket
 * percentages, the station lines of one minute, and the label naming that minute.
 */
#include "core/probe/probe_raw_data.h"

#include "core/probe/time_of_day.h"

namespace bremora {

TextGrid minuteReliabilityGrid(const MinuteStore& store) {
    TextGrid grid;
    grid.columns.push_back({"Time/Digi", 0});
    for (std::size_t b = 0; b < kHopBuckets; ++b)
        grid.columns.push_back({"Hop " + std::to_string(b), 840});
    for (std::size_t m = 0; m < store.size(); ++m) {
        const auto& values = store[m].hopReliability;
        bool any = false;
        // A minute whose bucket values are all 0 gets no row; within a row, a 0 shows as an empty
        // cell.
        for (std::int16_t value : values)
            any = any || value != 0;
        if (!any)
            continue;
        std::vector<std::string> row;
        row.reserve(kHopBuckets + 1);
        row.push_back(minuteTimeText(static_cast<int>(m)));
        for (std::int16_t value : values)
            row.push_back(value != 0 ? std::to_string(value) + "%" : std::string());
        grid.rows.push_back(std::move(row));
    }
    return grid;
}

std::vector<std::string> minuteStationLines(const MinuteStore& store, int index) {
    std::vector<std::string> lines;
    // An index outside the store gives no lines, so nothing is read past its end.
    if (index < 0 || static_cast<std::size_t>(index) >= store.size())
        return lines;
    const MinuteSlot& slot = store[static_cast<std::size_t>(index)];
    for (std::size_t b = 0; b < kHopBuckets; ++b) {
        std::string line = std::to_string(b) + ", ";
        line += slot.hopStationText(b);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string probeDataLabel(int index) {
    const auto time = convert1440toTime(index);
    // When convert1440toTime gives no time, the label reads "24:00".
    return "Probe Data - " + (time ? clockText(*time) : std::string("24:00"));
}

}  // namespace bremora
