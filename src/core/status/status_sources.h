#pragma once
// Everything the status page, its JSON and the metrics are read from: the running
// objects themselves, read on the thread that owns them, so nothing is copied per scrape.
#include <array>
#include <cstdint>

#include "core/channel/channel_stations.h"
#include "core/config/settings.h"
#include "core/network/monitor_stations.h"
#include "core/probe/probe_table.h"
#include "core/stats/load_counter.h"
#include "core/status/live_counters.h"
#include "core/util/date_time.h"

namespace bremora {

struct StatusSources {
    const Settings& settings;
    const LoadCounter& load;
    const MonitorStations& monitors;
    const ProbeTable& probes;
    const ChannelStations& channel;
    const LiveCounters& counters;
    DateTime now;
};

// The minute the roll-over stored last, while it is the current or the previous minute
// (just after midnight 23:59 of the day before, which the day end has cleared from the
// store); an older one (the program was stopped) is not the last minute any more.
struct LastMinute {
    int minute = -1;  // minute of day; -1 when none
    std::int16_t packets = 0;
    double busyRatio = 0.0;  // 0 to 1 for one channel
};
LastMinute lastStoredMinute(const LoadCounter& load, const DateTime& now);

// The stations in use in the probe table.
int probeStationCount(const ProbeTable& probes);

// A minute's busy share as a ratio: 10000 hundredths of a percent are 1.
double busyRatio(std::int16_t busyHundredthsPercent);

// The names of the airtime classes in the JSON and the metrics' labels.
const char* airtimeClassName(AirtimeClass heard);

// The stations with the most airtime today, the most first (ties by callsign), without
// copying the table; fewer while fewer are known. The JSON lists five, the metrics
// twenty.
inline constexpr std::size_t kStatusTopStations = 5;
inline constexpr std::size_t kMetricsTopStations = 20;
struct TopStations {
    std::array<const ChannelStation*, kMetricsTopStations> stations{};
    std::size_t count = 0;
};
TopStations topStationsByAirtime(const ChannelStations& channel,
                                 std::size_t limit = kStatusTopStations);

}  // namespace bremora
