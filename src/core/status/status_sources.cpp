#include "core/status/status_sources.h"

namespace bremora {

LastMinute lastStoredMinute(const MinuteStore& store, const DateTime& now) {
    const int current = minuteOfDay(now);
    for (const int minute : {current, current - 1}) {
        if (minute < 0 || !store[static_cast<std::size_t>(minute)].filled)
            continue;
        const MinuteSlot& slot = store[static_cast<std::size_t>(minute)];
        return {minute, slot.packets, busyRatio(slot.busyHundredthsPercent)};
    }
    return {};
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

}  // namespace bremora
