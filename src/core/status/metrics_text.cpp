/*
 * Writes the live counters, load figures, probe and monitor tables and link state as one
 * Prometheus text scrape. Each family is opened by family() with its HELP and TYPE lines and
 * followed at once by its samples from sample() or labelled(), which keeps all lines of one family
 * together as the format requires. appendValue picks the number writer from the value's type at
 * compile time. renderMetrics clears the buffer and writes the families in a fixed order, with the
 * station info last.
 */
#include "core/status/metrics_text.h"

#include <type_traits>

#include "core/status/link_kinds.h"
#include "core/status/status_text.h"

namespace bremora {

namespace {

// Two comment lines per family, e.g. "# HELP x Some help" then "# TYPE x counter"; call it once
// per family, before any of its samples.
void family(std::string& out, const char* name, const char* type, const char* help) {
    out += "# HELP ";
    out += name;
    out += ' ';
    out += help;
    out += "\n# TYPE ";
    out += name;
    out += ' ';
    out += type;
    out += '\n';
}

// Whole numbers as they are; real figures to the millionth (see appendMillionths).
template <typename T>
void appendValue(std::string& out, T value) {
    // Chosen at compile time, so a cast to int at a call site is what makes a count print as a
    // whole number.
    if constexpr (std::is_floating_point_v<T>)
        appendMillionths(out, value);
    else
        appendNumber(out, value);
}

template <typename T>
void sample(std::string& out, const char* name, T value) {
    out += name;
    out += ' ';
    appendValue(out, value);
    out += '\n';
}

// One series with a single label, as name{label="value"} value; the label value goes through
// appendLabelValue, while the metric and label names are written as given.
template <typename T>
void labelled(std::string& out, const char* name, const char* label, std::string_view labelValue,
              T value) {
    out += name;
    out += '{';
    out += label;
    out += "=\"";
    appendLabelValue(out, labelValue);
    out += "\"} ";
    appendValue(out, value);
    out += '\n';
}

// `bremora_station_info{callsign="G4XYZ-10",version="...",link="agw",channel="0"} 1`: the
// labels a query joins on to name the station, so that the scrape needs none of its own.
void stationInfo(std::string& out, const Settings& settings) {
    family(out, "bremora_station_info", "gauge",
           "Always 1: the station's callsign, program version, packet source and the radio "
           "channel it watches.");
    out += "bremora_station_info{callsign=\"";
    appendLabelValue(out, settings.CALLSIGN);
    // String-literal concatenation: BREMORA_VERSION must expand to a literal, and it is written
    // without appendLabelValue, unlike the callsign.
    out += "\",version=\"" BREMORA_VERSION "\",link=\"";
    out += stationLinkOf(settings.COMMS);
    out += "\",channel=\"";
    // The channel number sits inside the quotes, since every label value is text.
    appendNumber(out, watchedChannel(settings));
    out += "\"} 1\n";
}

// The stations with the most airtime today, at most kMetricsTopStations series: one that
// drops out of them is simply absent from the next scrape (Prometheus marks it stale),
// and the day end starts them afresh.
void topStations(std::string& out, const ChannelStations& channel) {
    family(out, "bremora_top_station_airtime_seconds", "gauge",
           "Seconds the busiest stations of the day held the channel today, the twenty with "
           "the most airtime; starts afresh at the day end.");
    // With no stations the family keeps its HELP and TYPE lines and has no samples.
    const TopStations top = topStationsByAirtime(channel, kMetricsTopStations);
    for (std::size_t i = 0; i < top.count; ++i) {
        labelled(out, "bremora_top_station_airtime_seconds", "sender",
                 top.stations[i]->callsign.view(), top.stations[i]->totalAirtime());
    }
}

}  // namespace

void renderMetrics(const StatusSources& sources, std::string& out) {
    out.clear();
    const LiveCounters& counters = sources.counters;

    family(out, "bremora_packets_counted_total", "counter",
           "Packets counted for the channel load since the program started.");
    sample(out, "bremora_packets_counted_total", counters.packetsCounted());
    family(out, "bremora_frames_heard_total", "counter",
           "Frames decoded on any port since the program started.");
    sample(out, "bremora_frames_heard_total", counters.framesHeard());
    family(out, "bremora_airtime_seconds_total", "counter",
           "Seconds the counted packets held the channel since the program started.");
    sample(out, "bremora_airtime_seconds_total", counters.airtimeSeconds());
    family(out, "bremora_airtime_class_seconds_total", "counter",
           "Seconds the counted packets held the channel since the program started, by how "
           "they were heard: direct, digipeated or as a duplicate.");
    // The class index c both names the label, through the AirtimeClass with that value, and picks
    // the element of classAirtimeSeconds, so the two must share one order.
    for (std::size_t c = 0; c < kAirtimeClasses; ++c) {
        const auto heard = static_cast<AirtimeClass>(c);
        labelled(out, "bremora_airtime_class_seconds_total", "class", airtimeClassName(heard),
                 counters.classAirtimeSeconds()[c]);
    }

    // Taken once and used for both the 1m ratio and the packet count below; topStations in between
    // does not read it.
    const LastMinute last = lastStoredMinute(sources.load, sources.now);
    topStations(out, sources.channel);

    family(out, "bremora_channel_busy_ratio", "gauge",
           "Share of time the channel was busy: the last stored minute, and the average of "
           "the last ten.");
    labelled(out, "bremora_channel_busy_ratio", "window", "1m", last.busyRatio);
    // The load counter gives a percent and the gauge wants a share: 37.5 becomes 0.375.
    labelled(out, "bremora_channel_busy_ratio", "window", "10m",
             sources.load.recentBusyPercent() / 100.0);
    family(out, "bremora_packets_last_minute", "gauge",
           "Packets counted in the last stored minute.");
    sample(out, "bremora_packets_last_minute", static_cast<int>(last.packets));

    family(out, "bremora_probe_reliability_ratio", "gauge",
           "Average probe reliability of the probe stations per digipeater hop count.");
    const HopSummary& hops = sources.probes.hopSummary();
    for (std::size_t bucket = 0; bucket < hops.size(); ++bucket) {
        // Hop counts with no probe stations get no series rather than a zero ratio.
        if (hops[bucket].stations == 0)
            continue;
        // A one-character label, '0' plus the bucket index: bucket 2 gives "2". The average is
        // divided by 100, so 85 is written as 0.85.
        const char digit[] = {static_cast<char>('0' + bucket), '\0'};
        labelled(out, "bremora_probe_reliability_ratio", "hops", digit,
                 static_cast<double>(hops[bucket].average) / 100.0);
    }
    family(out, "bremora_probe_stations", "gauge", "Probe stations in the probe table.");
    sample(out, "bremora_probe_stations", probeStationCount(sources.probes));
    family(out, "bremora_monitor_stations", "gauge", "Monitor stations heard.");
    sample(out, "bremora_monitor_stations",
           static_cast<int>(sources.monitors.monitorStationCount()));

    family(out, "bremora_link_up", "gauge", "1 while the link to the packet source is up.");
    // Only a link whose kind linkKindOf recognises gets a sample; otherwise the family is left
    // with its two header lines only.
    if (const auto kind = linkKindOf(sources.settings.COMMS))
        labelled(out, "bremora_link_up", "kind", *kind, counters.linkUp() ? 1 : 0);
    family(out, "bremora_link_reconnects_total", "counter",
           "Times the link to the packet source came up again after the first time.");
    sample(out, "bremora_link_reconnects_total", counters.linkReconnects());
    family(out, "bremora_web_uploads_total", "counter", "Web page uploads by their result.");
    // Two series under one family, told apart by the result label.
    labelled(out, "bremora_web_uploads_total", "result", "ok", counters.webUploadsOk());
    labelled(out, "bremora_web_uploads_total", "result", "error", counters.webUploadsError());
    family(out, "bremora_build_info", "gauge", "The program's version.");
    labelled(out, "bremora_build_info", "version", BREMORA_VERSION, 1);
    stationInfo(out, sources.settings);
}

}  // namespace bremora
