#pragma once
// /status.json and /metrics built once per change of what they show, and served from the
// bytes until the next: clients that poll, several at once, cost a comparison each. What
// they show is told by a stamp: the second of the clock, the settings they name, the
// live counters, and the change counts of the load counter and of the tables.
#include <cstdint>
#include <string>

#include "core/status/status_sources.h"

namespace bremora {

struct StatusStamp {
    std::int64_t second = -1;
    std::string callsign;
    std::string comms;
    int channel = 0;
    std::uint64_t framesHeard = 0;
    std::uint64_t packetsCounted = 0;
    double airtimeSeconds = 0.0;
    bool linkUp = false;
    std::uint64_t linkReconnects = 0;
    std::uint64_t webUploadsOk = 0;
    std::uint64_t webUploadsError = 0;
    std::uint64_t load = 0;
    std::uint64_t monitors = 0;
    std::uint64_t probes = 0;
    std::uint64_t channelStations = 0;

    bool operator==(const StatusStamp&) const = default;
};

// The stamp of `sources` into `stamp`, its texts' room reused.
void takeStatusStamp(const StatusSources& sources, StatusStamp& stamp);

class RenderedStatus {
  public:
    using Render = void (*)(const StatusSources&, std::string&);
    explicit RenderedStatus(Render render) : render_(render) {}

    // The document as `sources` show it now.
    const std::string& bytes(const StatusSources& sources);
    // How many times it was built.
    std::uint64_t builds() const { return builds_; }

  private:
    Render render_;
    StatusStamp built_;
    StatusStamp now_;
    std::string bytes_;
    std::uint64_t builds_ = 0;
};

}  // namespace bremora
