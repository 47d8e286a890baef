/*
 * Turns the probe table into the statistics window's station grid. probeGridRow formats one
 * station's cells in the order that probeStationGrid's column headers declare, and
 * probeStationGrid adds one row per station marked in use, in table order.
 */
#include "core/probe/probe_stats_grid.h"

#include "core/probe/time_of_day.h"
#include "core/util/date_time.h"
#include "core/util/rounding.h"

namespace bremora {

namespace {

// "hh:mm" of an instant in whole seconds of the local wall clock.
std::string clockTextOf(std::int64_t seconds) {
    const DateTime when = fromSeconds(seconds);
    return clockText({when.hour, when.minute});
}

}  // namespace

std::vector<std::string> probeGridRow(const ProbeStation& station) {
    // Reliability is rounded half to even before the percent sign, so 99.5 shows as 100% and 98.5
    // as 98%; both instants are shown as hh:mm of the local clock.
    return {station.callsign,
            std::to_string(roundHalfEven(station.reliability)) + "%",
            clockTextOf(station.lastProbe),
            std::to_string(station.phg.power),
            std::to_string(station.phg.gain),
            std::to_string(station.phg.height),
            directionName(station.phg.direction),
            clockTextOf(station.hourStart),
            std::to_string(station.phg.rate),
            std::to_string(station.actual),
            std::to_string(station.hops)};
}

TextGrid probeStationGrid(std::span<const ProbeStation> stations) {
    TextGrid grid;
    // A width of 0 keeps the grid's default; these eleven headers must stay in the order in which
    // probeGridRow fills its cells.
    grid.columns = {{"Callsign", 0},   {"Reliability", 0}, {"Last Probe", 0}, {"Pwr", 600},
                    {"Gain", 600},     {"Height", 0},      {"Beam", 600},     {"Hour Start", 0},
                    {"Per Hour", 800}, {"Actual", 600},    {"Digis", 600}};
    for (const ProbeStation& station : stations) {
        if (station.inUse)
            grid.rows.push_back(probeGridRow(station));
    }
    return grid;
}

}  // namespace bremora
