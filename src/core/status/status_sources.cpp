/*
 * Reads the status figures straight from the running objects: the last stored load minute while it
 * is still current, the number of probe stations in use, the busy ratio and airtime class names,
 * and the stations with the most airtime. topStationsByAirtime keeps a sorted array of pointers
 * into the channel table, so nothing is copied.
 */
#include "core/status/status_sources.h"

#include <algorithm>

namespace bremora {

LastMinute lastStoredMinute(const LoadCounter& load, const DateTime& now) {
    const StoredMinute& last = load.lastStored();
    // The start of the current minute in seconds: at 12:34:56, subtracting the 56 seconds gives
    // 12:34:00.
    const std::int64_t current = toSeconds(now) - now.second;
    // A negative start means nothing was stored. A start other than this minute or the one before
    // gives an empty LastMinute, whose minute is -1.
    if (last.start < 0 || (last.start != current && last.start != current - 60))
        return {};
    return {minuteOfDay(fromSeconds(last.start)), last.packets,
            busyRatio(last.busyHundredthsPercent)};
}

int probeStationCount(const ProbeTable& probes) {
    int count = 0;
    for (const ProbeStation& station : probes.stations())
        count += station.inUse ? 1 : 0;
    return count;
}

double busyRatio(std::int16_t busyHundredthsPercent) {
    return busyHundredthsPercent / 10000.0;
}

const char* airtimeClassName(AirtimeClass heard) {
    switch (heard) {
        case AirtimeClass::Direct:
            return "direct";
        case AirtimeClass::Digipeated:
            return "digipeated";
        case AirtimeClass::Duplicate:
            return "duplicate";
    }
    // Reached only for a value outside the three enumerators, which falls back to the first name.
    return "direct";
}

TopStations topStationsByAirtime(const ChannelStations& channel, std::size_t limit) {
    limit = std::min(limit, kMetricsTopStations);
    // An insertion into the few kept: a scrape reads the whole table but copies nothing.
    // Most stations are quieter than the last one kept, which one comparison tells.
    TopStations top;
    // The airtimes of the kept stations, in step with top.stations, so a comparison does not
    // recompute totalAirtime.
    std::array<double, kMetricsTopStations> airtimes{};
    // Whether a station with this airtime ranks above the one kept at index `kept`: more airtime
    // comes first, and equal airtime is ordered by the smaller callsign.
    const auto before = [&](double airtime, const ChannelStation& station, std::size_t kept) {
        if (airtime != airtimes[kept])
            return airtime > airtimes[kept];
        return station.callsign.view() < top.stations[kept]->callsign.view();
    };
    for (const ChannelStation& station : channel.stations()) {
        const double airtime = station.totalAirtime();
        // With the list full, a station that does not beat the last one kept is skipped. A limit
        // of 0 skips every station and returns a count of 0.
        if (top.count == limit && (limit == 0 || !before(airtime, station, limit - 1)))
            continue;
        // Starts at the first free place, or at the last place when full, so the station that
        // drops out is overwritten. With limit 5 and count 5, `at` starts at 4 and moves down
        // while the new station ranks higher.
        std::size_t at = std::min(top.count, limit - 1);
        while (at > 0 && before(airtime, station, at - 1)) {
            top.stations[at] = top.stations[at - 1];
            airtimes[at] = airtimes[at - 1];
            --at;
        }
        top.stations[at] = &station;
        airtimes[at] = airtime;
        top.count = std::min(top.count + 1, limit);
    }
    return top;
}

}  // namespace bremora
