#pragma once
// What the receive handler makes of one frame from the packet engine: the status
// line text, and whether the frame is a monitored packet to decode.
#include <string>
#include <string_view>

#include "core/links/agw_frame.h"

namespace bremora {

// Data longer than 2 characters are shown without their first character, shorter
// data whole. The text stops at the first NUL byte: the engine's texts are
// NUL-terminated, and the terminator is not shown.
std::string_view agwStatusText(std::string_view data);

// The engine's answer to the port query ('G': "2;Port1 first soundcard mono;Port2 INVALID
// CHANNEL;") as one line for a log: "Engine ports: Port1 first soundcard mono". Channels
// the engine marks invalid are left out; "Engine ports: none" when no port remains.
std::string enginePortsText(std::string_view data);

// A monitored unproto frame ('U') or an own transmitted frame ('T') whose data are
// not only blanks.
bool isDecodableMonitorFrame(const AgwFrameView& frame);

}  // namespace bremora
