#pragma once
// The fixed order in which a heard frame is handed on: load-object handling,
// monitored-port filter, probe handling, minute count.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/decode/heard_frame.h"
#include "core/probe/phg.h"
#include "core/util/clock.h"

namespace bremora {

// The receivers of a heard frame.
class PacketTargets {
  public:
    virtual ~PacketTargets() = default;
    // A frame was decoded into `frame` and is about to be handed on; the frame's sender,
    // path and text are known from here on. Receivers fed only from a monitor text leave
    // it alone.
    virtual void frameDecoded(const HeardFrame& /*frame*/, bool /*onMonitoredPort*/) {}
    virtual void loadObjectHeard(std::string_view callsign, std::string_view info) = 0;
    virtual bool debugChecked() const = 0;
    virtual void showDebugRawPacket(const std::string& text) = 0;
    virtual void probeReceived(const std::string& callsign, std::int16_t hops,
                               const PhgValues& values) = 0;
    // `airtimeSeconds`: how long the packet's frame held the channel.
    virtual void countPacket(std::string_view callsign, double airtimeSeconds) = 0;
};

// Load objects are taken from every port; everything else only from the monitored
// one. A target that throws loses only its own handling of the packet: the packet
// still goes on to the later targets. `airtimeSeconds` goes with the count. A raw frame
// has no header line: Debug shows it as the engine would, its time read from `clock`.
void handOnPacket(const HeardFrame& frame, bool onMonitoredPort, PacketTargets& targets,
                  double airtimeSeconds, const Clock* clock = nullptr);

}  // namespace bremora
