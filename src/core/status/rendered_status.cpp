/*
 * Caches one rendered document and rebuilds it only when the stamp of what it shows differs from
 * the stamp it was last built from. takeStatusStamp copies the values into a stamp, and bytes
 * compares the stamps and calls the render function only on a change or on the first call.
 */
#include "core/status/rendered_status.h"

#include "core/status/link_kinds.h"

namespace bremora {

// A figure a renderer shows but this stamp leaves out is served stale until some stamped value
// changes; the clock second alone forces a rebuild at least once a second while clients poll.
void takeStatusStamp(const StatusSources& sources, StatusStamp& stamp) {
    const LiveCounters& counters = sources.counters;
    stamp.second = toSeconds(sources.now);
    stamp.callsign.assign(sources.settings.CALLSIGN);
    stamp.comms.assign(sources.settings.COMMS);
    stamp.channel = watchedChannel(sources.settings);
    stamp.framesHeard = counters.framesHeard();
    stamp.packetsCounted = counters.packetsCounted();
    stamp.airtimeSeconds = counters.airtimeSeconds();
    stamp.linkUp = counters.linkUp();
    stamp.linkReconnects = counters.linkReconnects();
    stamp.webUploadsOk = counters.webUploadsOk();
    stamp.webUploadsError = counters.webUploadsError();
    stamp.load = sources.load.changes();
    stamp.monitors = sources.monitors.changes();
    stamp.probes = sources.probes.changes();
    stamp.channelStations = sources.channel.generation();
}

const std::string& RenderedStatus::bytes(const StatusSources& sources) {
    takeStatusStamp(sources, now_);
    if (builds_ == 0 || !(now_ == built_)) {
        render_(sources, bytes_);
        // Swapping rather than copying keeps both stamps' text buffers: now_ gets the old stamp,
        // whose buffers the next takeStatusStamp reuses.
        std::swap(built_, now_);
        ++builds_;
    }
    return bytes_;
}

}  // namespace bremora
