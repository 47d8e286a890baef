/*
 * Turns a ChannelStation into the figures the table shows, and folds consecutive kept days of one
 * station into one row. StationDayCombiner::add starts a row at each new callsign, closing the one
 * before, and otherwise sums into the open row; close settles the position flag and the median
 * interval, and finish closes the last row and hands all rows over.
 */
#include "core/channel/station_figures.h"

#include <algorithm>
#include <array>

namespace bremora {

namespace {

// Sorts `values` in place; an odd count gives the middle value and an even count the mean of the
// two middle ones, so {30, 60, 90, 120} gives 75, while an empty list gives -1, the unknown mark.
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

void StationDayCombiner::add(const StationDay& day) {
    const ChannelStation& s = day.station;
    // Only a change of callsign against the open row starts a new one, which is why the days must
    // come grouped by callsign.
    if (!open_ || s.callsign.view() != current_.callsign.view()) {
        close();
        current_ = figuresOf(s);
        intervals_.clear();
        anyPosition_ = false;
        open_ = true;
    } else {
        current_.frames += s.frames;
        current_.digipeated += s.digipeated;
        current_.duplicates += s.duplicates;
        for (std::size_t c = 0; c < current_.airtime.size(); ++c)
            current_.airtime[c] += s.airtime[c];
        current_.firstHeard = std::min(current_.firstHeard, s.firstHeard);
        current_.maxHops = std::max(current_.maxHops, s.maxHops);
        current_.moved = current_.moved || s.moved;
        // With days in order, an equal last heard still takes the later day's path.
        if (s.lastHeard >= current_.lastHeard) {
            current_.lastHeard = s.lastHeard;
            // A day with only duplicates heard has no path of its own.
            if (s.frames > 0)
                current_.path = s.path;
        }
    }
    if (s.positionKnown) {
        // Compared with the previous day that knew a position, not only with the first day.
        if (anyPosition_ && s.positionKey != positionKey_)
            current_.moved = true;
        positionKey_ = s.positionKey;
        anyPosition_ = true;
    }
    std::array<std::uint16_t, ChannelStation::kIntervals> dayIntervals{};
    const std::size_t count = s.intervalsInOrder(dayIntervals);
    intervals_.insert(intervals_.end(), dayIntervals.begin(),
                      dayIntervals.begin() + static_cast<std::ptrdiff_t>(count));
}

void StationDayCombiner::close() {
    if (!open_)
        return;
    // figuresOf copied only the first day's flag; the row knows a position if any day did.
    current_.positionKnown = anyPosition_;
    current_.medianInterval = medianOf(intervals_);
    rows_.push_back(current_);
    open_ = false;
}

std::vector<StationFigures> StationDayCombiner::finish() {
    close();
    return std::move(rows_);
}

std::vector<StationFigures> combineStationDays(std::span<const StationDay> days) {
    StationDayCombiner combiner;
    for (const StationDay& day : days)
        combiner.add(day);
    return combiner.finish();
}

}  // namespace bremora
