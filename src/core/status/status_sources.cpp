#include "core/status/status_sources.h"

#include <algorithm>

namespace bremora {

LastMinute lastStoredMinute(const LoadCounter& load, const DateTime& now) {
    const StoredMinute& last = load.lastStored();
    const std::int64_t current = toSeconds(now) - now.second;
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
    return "direct";
}

TopStations topStationsByAirtime(const ChannelStations& channel) {
    const auto before = [](const ChannelStation* a, const ChannelStation* b) {
        const double airtimeA = a->totalAirtime();
        const double airtimeB = b->totalAirtime();
        if (airtimeA != airtimeB)
            return airtimeA > airtimeB;
        return a->callsign.view() < b->callsign.view();
    };
    // An insertion into the few kept: a scrape reads the whole table but copies nothing.
    TopStations top;
    for (const ChannelStation& station : channel.stations()) {
        std::size_t at = top.count;
        while (at > 0 && before(&station, top.stations[at - 1]))
            --at;
        if (at == kStatusTopStations)
            continue;
        const std::size_t last = std::min(top.count, kStatusTopStations - 1);
        for (std::size_t i = last; i > at; --i)
            top.stations[i] = top.stations[i - 1];
        top.stations[at] = &station;
        top.count = std::min(top.count + 1, kStatusTopStations);
    }
    return top;
}

}  // namespace bremora
