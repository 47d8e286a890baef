#pragma once
// One source of heard packets: the AGW engine link, KISS over TCP or a serial port, the
// UI-View32 bridge. Each opens itself when COMMS names it, watches its link over the
// main window's one-second ticks and connects again after a failure, and hands every
// heard frame on to the PacketTargets it was made with. The main form only starts them
// and passes the tick on; a new source is one more object in its list.
namespace bremora {

class PacketSource {
  public:
    virtual ~PacketSource() = default;
    // Closes the source, then opens it again when COMMS names it.
    virtual void startUpComms() = 0;
    // The main window's one-second tick: an attempt without an answer, a frame left
    // incomplete, the next attempt after a failure.
    virtual void secondTick() = 0;
};

}  // namespace bremora
