#pragma once
// Heard AX.25 frames taken raw, from an engine's "K" frames or a KISS link: a UI frame
// is written as the engine's monitor text, with "*" on every digipeater whose H bit is
// set, and goes the road of a "U" frame (decodeRXAGW, the MON_ON_PORT filter on its port
// number, the hand-on), its airtime worked out from its own bytes. Other AX.25 frames are not
// counted, as the engine's "I" and "S" monitor frames are not; bytes that are no AX.25
// frame are dropped with one line in the error log.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/config/settings.h"
#include "core/decode/ax25_frame.h"
#include "core/decode/monitored_packet.h"
#include "core/decode/packet_hand_on.h"
#include "core/util/clock.h"

namespace bremora {

class RawFrameReceiver {
  public:
    enum class Outcome { HandedOn, NotUi, NotAx25 };

    RawFrameReceiver(std::filesystem::path programFolder, const Settings& settings,
                     const Clock& clock, PacketTargets& targets);

    // One frame (no FCS) heard on the engine's or TNC's port `portIndex`, 0 the first.
    // Allocates nothing once the texts have held a frame as long.
    Outcome frameHeard(unsigned portIndex, std::string_view frame);

    // The monitor text of the last UI frame, for the status line.
    const std::string& monitorText() const { return monitorText_; }

  private:
    // The link the frames come through, as the error log names it.
    std::string_view linkName() const;

    std::filesystem::path programFolder_;
    const Settings& settings_;
    const Clock& clock_;
    PacketTargets& targets_;
    Ax25Frame frame_;
    std::string monitorText_;
    PacketView packet_;
    Ax25FrameText packetFrame_;
};

}  // namespace bremora
