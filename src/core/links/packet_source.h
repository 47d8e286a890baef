#pragma once
// One source of heard packets: the AGW engine link, KISS over TCP or a serial port, the
// UI-View32 bridge. Each opens itself when COMMS names it, watches its link over the
// main window's one-second ticks and connects again after a failure, sends the own
// station's UI frames, and hands every heard frame on to the PacketTargets it was made
// with. The main form only starts them, passes the tick on and sends through the one in
// use; a new source is one more object in its list.
#include <cstdint>
#include <string>

namespace bremora {

class PacketSource {
  public:
    virtual ~PacketSource() = default;
    // Closes the source, then opens it again when COMMS names it.
    virtual void startUpComms() = 0;
    // The main window's one-second tick: an attempt without an answer, a frame left
    // incomplete, the next attempt after a failure.
    virtual void secondTick() = 0;
    // True while COMMS names this source.
    virtual bool inUse() const = 0;
    // One UI frame of the own station from `source` to `destination` through the
    // digipeater path as UNPROTO writes it ("WIDE1-1,WIDE2-1", empty for none) on the
    // engine's or TNC's port `port`. Dropped while the link is down; a frame the link
    // cannot carry is refused with a status text.
    virtual void sendUiFrame(const std::string& source, const std::string& destination,
                             const std::string& path, const std::string& info,
                             std::int16_t port) = 0;
};

}  // namespace bremora
