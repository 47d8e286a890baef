#pragma once
// Heard AX.25 frames taken raw, from an engine's "K" frames or a KISS link: a UI frame is
// read straight from its bytes into a HeardFrame and handed on (the MON_ON_PORT filter on
// its port, the hand-on), its airtime worked out from its own bytes. Other AX.25 frames
// are not counted, as the engine's "I" and "S" monitor frames are not; bytes that are no
// AX.25 frame are dropped with one line in the error log.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/config/settings.h"
#include "core/decode/ax25_frame.h"
#include "core/decode/heard_frame.h"
#include "core/decode/raw_heard_frame.h"
#include "core/road/packet_hand_on.h"
#include "core/util/clock.h"

namespace bremora {

class RawFrameReceiver {
  public:
    enum class Outcome { HandedOn, NotUi, NotAx25 };

    RawFrameReceiver(std::filesystem::path programFolder, const Settings& settings,
                     const Clock& clock, PacketTargets& targets);

    // One frame (no FCS) heard on the engine's or TNC's port `portIndex`, 0 the first, or
    // sent there (`direction`). Allocates nothing.
    Outcome frameHeard(unsigned portIndex, std::string_view frame,
                       FrameDirection direction = FrameDirection::Heard);

    // The last UI frame taken; its views hold until the next frame.
    const HeardFrame& frame() const { return heard_; }
    // Its monitor text, for the status line; written only when asked for.
    void monitorText(std::string& text) const;

  private:
    // The link the frames come through, as the error log names it.
    std::string_view linkName() const;

    std::filesystem::path programFolder_;
    const Settings& settings_;
    const Clock& clock_;
    PacketTargets& targets_;
    Ax25Frame frame_;
    RawHeardFrame reader_;
    HeardFrame heard_;
};

}  // namespace bremora
