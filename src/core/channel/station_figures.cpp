#include "core/channel/station_figures.h"

#include <algorithm>
#include <array>

namespace bremora {

namespace {

double medianOf(std::vector<std::uint16_t>& values) {
    if (values.empty())
        return -1.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[middle];
    return (values[middle - 1] + values[middle]) / 2.0;
}

}  // namespace

StationFigures figuresOf(const ChannelStation& s) {
    StationFigures f;
    f.callsign = s.callsign;
    f.frames = s.frames;
    f.digipeated = s.digipeated;
    f.duplicates = s.duplicates;
    f.airtime = s.airtime;
    f.firstHeard = s.firstHeard;
    f.lastHeard = s.lastHeard;
    f.medianInterval = s.medianIntervalSeconds();
    f.path = s.path;
    f.maxHops = s.maxHops;
    f.positionKnown = s.positionKnown;
    f.moved = s.moved;
    return f;
}

std::vector<StationFigures> combineStationDays(std::span<const StationDay> days) {
    std::vector<StationFigures> rows;
    std::vector<std::uint16_t> intervals;
    std::array<std::uint16_t, ChannelStation::kIntervals> dayIntervals{};
    std::size_t i = 0;
    while (i < days.size()) {
        const ChannelStation& first = days[i].station;
        StationFigures f = figuresOf(first);
        f.firstHeard = first.firstHeard;
        intervals.clear();
        std::uint64_t positionKey = 0;
        bool anyPosition = false;
        std::size_t j = i;
        for (; j < days.size() && days[j].station.callsign.view() == first.callsign.view(); ++j) {
            const ChannelStation& s = days[j].station;
            if (j > i) {
                f.frames += s.frames;
                f.digipeated += s.digipeated;
                f.duplicates += s.duplicates;
                for (std::size_t c = 0; c < f.airtime.size(); ++c)
                    f.airtime[c] += s.airtime[c];
                f.firstHeard = std::min(f.firstHeard, s.firstHeard);
                f.maxHops = std::max(f.maxHops, s.maxHops);
                f.moved = f.moved || s.moved;
            }
            if (s.lastHeard >= f.lastHeard) {
                f.lastHeard = s.lastHeard;
                // A day with only duplicates heard has no path of its own.
                if (s.frames > 0 || f.path.length == 0)
                    f.path = s.path;
            }
            if (s.positionKnown) {
                if (anyPosition && s.positionKey != positionKey)
                    f.moved = true;
                positionKey = s.positionKey;
                anyPosition = true;
            }
            const std::size_t count = s.intervalsInOrder(dayIntervals);
            intervals.insert(intervals.end(), dayIntervals.begin(),
                             dayIntervals.begin() + static_cast<std::ptrdiff_t>(count));
        }
        f.positionKnown = anyPosition;
        f.medianInterval = medianOf(intervals);
        rows.push_back(f);
        i = j;
    }
    return rows;
}

}  // namespace bremora
