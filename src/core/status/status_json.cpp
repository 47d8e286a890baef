/*
 * Builds /status.json as one JSON object by appending text to a buffer, with no document tree in
 * between. Each object writes its first field literally, such as "{\"minute\":", and every later
 * field through key(), which supplies the leading comma; arrays track a first flag for the same
 * reason. Strings pass through appendJsonString and numbers through appendNumber. renderStatusJson
 * writes the top-level figures, then calls the array and object helpers in a fixed field order.
 */
#include "core/status/status_json.h"

#include "core/status/link_kinds.h"
#include "core/status/status_text.h"
#include "core/util/text.h"

namespace bremora {

namespace {

// "2026-05-04T13:07:09", the local wall clock.
void appendLocalTime(std::string& out, const DateTime& when) {
    // Two digits from the last two of the value: 7 gives "07", 13 gives "13", and a value above 99
    // keeps only its last two digits; the year goes through appendNumber at full width.
    const auto two = [&out](int value) {
        out += static_cast<char>('0' + value / 10 % 10);
        out += static_cast<char>('0' + value % 10);
    };
    // Quoted here, so the result is a complete JSON string value.
    out += '"';
    appendNumber(out, when.year);
    out += '-';
    two(when.month);
    out += '-';
    two(when.day);
    out += 'T';
    two(when.hour);
    out += ':';
    two(when.minute);
    out += ':';
    two(when.second);
    out += '"';
}

// `"name":` for a field that is not the first of its object.
void key(std::string& out, const char* name) {
    // Calling it for the first field of an object would leave a comma right after the opening
    // brace.
    out += ",\"";
    out += name;
    out += "\":";
}

// `{"direct":..,"digipeated":..,"duplicate":..}`
template <typename T, typename Value>
void appendSplit(std::string& out, const AirtimeSplit<T>& split, Value value) {
    // The class order is the AirtimeClass index order; value maps each stored element to what is
    // printed, busyRatio for the per-minute hundredths and the identity for seconds.
    for (std::size_t c = 0; c < kAirtimeClasses; ++c) {
        out += c == 0 ? "{\"" : ",\"";
        out += airtimeClassName(static_cast<AirtimeClass>(c));
        out += "\":";
        appendNumber(out, value(split[c]));
    }
    out += '}';
}

void appendMinutes(std::string& out, const MinuteStore& store) {
    out += '[';
    bool first = true;
    for (std::size_t minute = 0; minute < store.size(); ++minute) {
        const MinuteSlot& slot = store[minute];
        // Unfilled slots are skipped, so the array can have gaps and a reader must take the minute
        // field, which is the slot's index, not the array position; a store with no filled slot
        // gives [].
        if (!slot.filled)
            continue;
        out += first ? "{\"minute\":" : ",{\"minute\":";
        first = false;
        appendNumber(out, static_cast<int>(minute));
        key(out, "packets");
        appendNumber(out, static_cast<int>(slot.packets));
        key(out, "busy");
        appendNumber(out, busyRatio(slot.busyHundredthsPercent));
        key(out, "split");
        appendSplit(out, slot.busySplitHundredths, busyRatio);
        key(out, "topUser");
        appendJsonString(out, slot.topUser);
        key(out, "topUserPackets");
        appendNumber(out, static_cast<int>(slot.topTotal));
        out += '}';
    }
    out += ']';
}

void appendHops(std::string& out, const HopSummary& hops) {
    out += '[';
    bool first = true;
    for (std::size_t bucket = 0; bucket < hops.size(); ++bucket) {
        // As in /metrics, hop counts with no stations are left out, and the average is divided by
        // 100 into a share.
        if (hops[bucket].stations == 0)
            continue;
        out += first ? "{\"hops\":" : ",{\"hops\":";
        first = false;
        appendNumber(out, static_cast<int>(bucket));
        key(out, "stations");
        appendNumber(out, static_cast<int>(hops[bucket].stations));
        key(out, "reliability");
        appendNumber(out, static_cast<double>(hops[bucket].average) / 100.0);
        out += '}';
    }
    out += ']';
}

void appendChannel(std::string& out, const ChannelStations& channel) {
    // Identity: the day's airtime is already in seconds.
    const auto seconds = [](double value) { return value; };
    out += "{\"airtimeSeconds\":";
    appendSplit(out, channel.dayAirtime(), seconds);
    key(out, "stationCount");
    // Counts every station of the day, not only those listed under topStations.
    appendNumber(out, static_cast<int>(channel.stations().size()));
    key(out, "topStations");
    out += '[';
    const double total = channel.dayTotalAirtime();
    // Called without a count, unlike the metrics scrape, so the list length is that function's
    // default.
    const TopStations top = topStationsByAirtime(channel);
    for (std::size_t i = 0; i < top.count; ++i) {
        const ChannelStation& station = *top.stations[i];
        out += i == 0 ? "{\"callsign\":" : ",{\"callsign\":";
        appendJsonString(out, station.callsign.view());
        key(out, "airtimeSeconds");
        appendNumber(out, station.totalAirtime());
        key(out, "share");
        // Share of the day's total: 30 s of 120 s gives 0.25, and a zero total gives 0 rather than
        // a division by zero.
        appendNumber(out, total > 0.0 ? station.totalAirtime() / total : 0.0);
        key(out, "frames");
        appendNumber(out, static_cast<std::uint64_t>(station.frames));
        key(out, "duplicates");
        appendNumber(out, static_cast<std::uint64_t>(station.duplicates));
        out += '}';
    }
    out += "]}";
}

void appendMonitorStations(std::string& out, const MonitorStations& monitors) {
    out += '[';
    bool first = true;
    // Latitude and longitude go out as strings, as the table holds them, not as numbers.
    for (const MonitorStation& station : monitors.stations()) {
        out += first ? "{\"callsign\":" : ",{\"callsign\":";
        first = false;
        appendJsonString(out, station.callsign);
        key(out, "latitude");
        appendJsonString(out, station.latitude);
        key(out, "longitude");
        appendJsonString(out, station.longitude);
        key(out, "packets10m");
        appendNumber(out, static_cast<int>(station.tenMinutePackets));
        out += '}';
    }
    out += ']';
}

void appendProbeStations(std::string& out, const ProbeTable& probes) {
    out += '[';
    bool first = true;
    for (const ProbeStation& station : probes.stations()) {
        // Unused rows of the table are skipped, so the array holds only rows in use.
        if (!station.inUse)
            continue;
        out += first ? "{\"callsign\":" : ",{\"callsign\":";
        first = false;
        // The table keeps the callsign as the decoder handed it over, blanks and all.
        appendJsonString(out, trimBlanksView(station.callsign));
        key(out, "hops");
        appendNumber(out, static_cast<int>(station.hops));
        key(out, "reliability");
        appendNumber(out, static_cast<double>(station.reliability) / 100.0);
        key(out, "probesThisHour");
        appendNumber(out, static_cast<int>(station.actual));
        key(out, "probesPerHour");
        appendNumber(out, static_cast<int>(station.phg.rate));
        key(out, "lastProbe");
        // Seconds are turned back into a date and written in the same local wall-clock form as the
        // time field.
        appendLocalTime(out, fromSeconds(station.lastProbe));
        out += '}';
    }
    out += ']';
}

}  // namespace

void renderStatusJson(const StatusSources& sources, std::string& out) {
    out.clear();
    const LiveCounters& counters = sources.counters;
    const LoadCounter& load = sources.load;

    // The callsign and version appear twice, at the top level and again inside stationInfo.
    out += "{\"station\":";
    appendJsonString(out, sources.settings.CALLSIGN);
    key(out, "version");
    appendJsonString(out, BREMORA_VERSION);
    key(out, "time");
    appendLocalTime(out, sources.now);
    key(out, "minuteOfDay");
    appendNumber(out, minuteOfDay(sources.now));
    key(out, "stationInfo");
    out += "{\"callsign\":";
    appendJsonString(out, sources.settings.CALLSIGN);
    key(out, "version");
    appendJsonString(out, BREMORA_VERSION);
    key(out, "link");
    appendJsonString(out, stationLinkOf(sources.settings.COMMS));
    key(out, "channel");
    appendNumber(out, watchedChannel(sources.settings));
    out += '}';

    key(out, "link");
    // When linkKindOf recognises no kind, both kind and up are null, whatever the live counter
    // says about the link.
    const auto kind = linkKindOf(sources.settings.COMMS);
    out += "{\"source\":";
    appendJsonString(out, sources.settings.COMMS);
    key(out, "kind");
    if (kind)
        appendJsonString(out, *kind);
    else
        out += "null";
    key(out, "up");
    out += !kind ? "null" : counters.linkUp() ? "true" : "false";
    key(out, "reconnects");
    appendNumber(out, counters.linkReconnects());
    out += '}';

    key(out, "packetsCounted");
    appendNumber(out, counters.packetsCounted());
    key(out, "framesHeard");
    appendNumber(out, counters.framesHeard());
    key(out, "airtimeSeconds");
    appendNumber(out, counters.airtimeSeconds());
    key(out, "webUploads");
    out += "{\"ok\":";
    appendNumber(out, counters.webUploadsOk());
    key(out, "error");
    appendNumber(out, counters.webUploadsError());
    out += '}';

    // lastMinute comes from the stored minutes; currentMinute below reads minutePackets and
    // minuteBusyPercent of the load counter directly instead.
    const LastMinute last = lastStoredMinute(load, sources.now);
    key(out, "lastMinute");
    out += "{\"minute\":";
    appendNumber(out, last.minute);
    key(out, "packets");
    appendNumber(out, static_cast<int>(last.packets));
    key(out, "busy");
    appendNumber(out, last.busyRatio);
    out += '}';
    key(out, "currentMinute");
    out += "{\"packets\":";
    appendNumber(out, static_cast<int>(load.minutePackets()));
    key(out, "busy");
    // Percent to share, as for the ten-minute figure: 40 becomes 0.4.
    appendNumber(out, load.minuteBusyPercent() / 100.0);
    out += '}';
    key(out, "busyTenMinutes");
    // Written through appendMillionths directly, rather than through appendNumber like the other
    // real figures.
    appendMillionths(out, load.recentBusyPercent() / 100.0);
    key(out, "tenMinuteWindow");
    out += "{\"minutes\":";
    appendNumber(out, static_cast<int>(load.windowMinutes()));
    key(out, "packets");
    appendNumber(out, static_cast<int>(load.windowPackets()));
    out += '}';

    key(out, "probeStationCount");
    appendNumber(out, probeStationCount(sources.probes));
    key(out, "monitorStationCount");
    appendNumber(out, static_cast<int>(sources.monitors.monitorStationCount()));
    key(out, "hops");
    appendHops(out, sources.probes.hopSummary());
    key(out, "minutes");
    appendMinutes(out, load.minuteStore());
    key(out, "channel");
    appendChannel(out, sources.channel);
    key(out, "monitorStations");
    appendMonitorStations(out, sources.monitors);
    key(out, "probeStations");
    appendProbeStations(out, sources.probes);
    // The document ends in a line feed after its closing brace.
    out += "}\n";
}

}  // namespace bremora
