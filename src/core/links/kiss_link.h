#pragma once
// The KISS link: COMMS "KISS" reaches an engine's KISS TCP port at KISS_ADDRESS, COMMS
// "KISS Serial" a TNC on KISS_SERIAL_DEVICE at KISS_SERIAL_BAUD. Data frames of every
// KISS port are taken raw (RawFrameReceiver; MON_ON_PORT filters the port as it does for
// AGW); the own beacons go out as UI frames, each counted once as it is sent. As the AGW
// link: an attempt that gets no answer is given up, a frame left incomplete for 30 s drops
// the link, and a failed link (a device missing, busy or unplugged included) is tried
// again every AGW_RECONNECT_SECONDS.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "core/config/settings.h"
#include "core/links/agw_link_watch.h"
#include "core/links/frame_status_text.h"
#include "core/links/kiss_deframer.h"
#include "core/links/kiss_transport.h"
#include "core/links/packet_source.h"
#include "core/links/raw_frame_receiver.h"
#include "core/util/clock.h"

namespace bremora {

class KissLink : public PacketSource {
  public:
    using SetStatus = std::function<void(const std::string&)>;
    // Told true when the link opens and false when it fails, for the live link figures.
    using LinkState = std::function<void(bool up)>;
    // The last frame taken, for the status line to write its text when it shows it.
    using ShowFrame = std::function<void(const FrameStatusText&)>;

    KissLink(std::filesystem::path programFolder, const Settings& settings, const Clock& clock,
             RawFrameReceiver& frames, SecondTicks& ticks, SetStatus setStatus, ShowFrame showFrame,
             LinkState linkState);

    // None leaves COMMS "KISS" and "KISS Serial" without a link, which the status says.
    void setTransport(KissTransport* transport) { transport_ = transport; }

    // Closes the link, then opens it again when COMMS names KISS.
    void startUpComms() override;

    // Events of the transport.
    void opened();
    void dataArrived(std::string_view bytes);
    void failed(const std::string& reason);

    // The main window's one-second tick.
    void secondTick() override;
    bool inUse() const override;

    // One UI frame on KISS port `port` (0-15); dropped while the link is not open. A frame
    // sent is counted as heard on that port and shown in the status line.
    void sendUiFrame(const std::string& source, const std::string& destination,
                     const std::string& path, const std::string& info, std::int16_t port) override;

  private:
    void open();
    void linkFailed(const std::string& reason);
    // The frame just taken, in the status line as the engine's monitor text.
    void showFrame(std::string_view frame, unsigned portIndex);

    std::filesystem::path programFolder_;
    const Settings& settings_;
    const Clock& clock_;
    RawFrameReceiver& frames_;
    SetStatus setStatus_;
    ShowFrame showFrame_;
    LinkState linkState_;
    KissTransport* transport_ = nullptr;
    KissDeframer deframer_;
    AgwLinkWatch watch_;
    // "KISS 127.0.0.1:8001" or "KISS Serial /dev/ttyUSB0", as the status line names it.
    std::string name_;
    // Kept between frames so that each reuses the room of the last one.
    FrameStatusText shown_;
    std::string sendBytes_;
};

}  // namespace bremora
