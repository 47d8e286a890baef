#pragma once
// The link to a packet engine's AGW port (COMMS "AGW", AGW_WINSOCK_IP and _PORT): asks
// for the engine's version, ports, monitor frames and raw frames, takes the frames it
// sends (a raw "K" frame counted, its monitor twin shown; a "U" or "T" frame of an
// engine that sends only text read from its text), sends the own frames, and, as
// the KISS link: an attempt that gets no answer is given up, a frame left incomplete for
// 30 s drops the link, and a failed link is tried again every AGW_RECONNECT_SECONDS.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/config/settings.h"
#include "core/decode/heard_frame.h"
#include "core/links/agw_link_watch.h"
#include "core/links/agw_raw_pairing.h"
#include "core/links/agw_stream_reader.h"
#include "core/links/agw_transport.h"
#include "core/links/packet_source.h"
#include "core/links/raw_frame_receiver.h"
#include "core/road/packet_hand_on.h"

namespace bremora {

class AgwLink : public PacketSource {
  public:
    using SetStatus = std::function<void(const std::string&)>;
    // The engine's answer to "G" (its ports), with the status text made of it.
    using ShowEnginePorts = std::function<void(std::string_view data, const std::string& text)>;
    // Told true when the link opens and false when it fails, for the live link figures.
    using LinkState = std::function<void(bool up)>;

    AgwLink(std::filesystem::path programFolder, const Settings& settings, AgwTransport& transport,
            RawFrameReceiver& rawFrames, PacketTargets& targets, SecondTicks& ticks,
            SetStatus setStatus, ShowEnginePorts showEnginePorts, LinkState linkState);

    // PacketSource
    void startUpComms() override;
    void secondTick() override;
    bool inUse() const override;
    // An "M" frame, or a "V" frame through the UNPROTO path.
    void sendUiFrame(const std::string& source, const std::string& destination,
                     const std::string& path, const std::string& info, std::int16_t port) override;

    // Builds one AGW frame and writes it to the link; dropped while it is not connected.
    void sendFrame(const std::string& callFrom, const std::string& callTo, const std::string& data,
                   char kind, std::int16_t port, const std::string& viaList);

    // Events of the transport; `reason` is the system's ("Connection refused").
    void connected();
    void dataArrived(const std::string& bytes);
    void error(const std::string& reason);

  private:
    void connect();
    void handleFrame(const AgwFrameView& frame);
    // Drops the link, says so with the engine's address and `reason` and, when
    // AGW_RECONNECT_SECONDS allows, times the next try.
    void linkFailed(const std::string& reason);

    std::filesystem::path programFolder_;
    const Settings& settings_;
    AgwTransport& transport_;
    RawFrameReceiver& rawFrames_;
    PacketTargets& targets_;
    SetStatus setStatus_;
    ShowEnginePorts showEnginePorts_;
    LinkState linkState_;

    AgwStreamReader reader_;
    AgwLinkWatch watch_;
    AgwRawPairing rawPairing_;
    // "host:port" of the engine last asked for, as the status line names it.
    std::string address_;
    HeardFrame frame_;
    std::string statusText_;
};

}  // namespace bremora
