#pragma once
// The monitor text of a "U" or "T" frame from the packet engine, cut into the fields
// of one monitored packet. The expected form:
//   " 1:Fm N0CALL-1 To APRS Via WIDE1-1,WIDE2-1 <UI pid=F0 Len=24 >[07:33:31]" CR
//   "!5241.00N/00230.00W-Test" CR
// The " Via ..." part is absent for a packet heard directly; used digipeaters may be
// marked with "*" (all of them, only the last, or none, depending on the engine).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/decode/heard_frame.h"
#include "core/decode/monitored_packet.h"

namespace bremora {

// Fills `frame` with views into `dataIn`, nothing copied or allocated: the frame behind the
// packet as agwFrameText reads it, and what is handed on (the path as the engine shows it,
// marks included), from one pass. False when the text does not have the expected form;
// `frame` then holds no meaning.
bool decodeRXAGW(std::string_view dataIn, HeardFrame& frame);

// The same for a fresh packet; nullopt when the text does not have the expected form.
std::optional<MonitoredPacket> decodeRXAGW(std::string_view dataIn);

// Whether a frame heard on the engine's or TNC's port `portIndex` (0 the first, which
// its monitor text and MON_ON_PORT call port 1) is on the monitored port; always for -1.
bool onMonitoredPort(unsigned portIndex, std::int16_t monOnPort);

// The same for a monitor text alone: its port field, the number before ":Fm" at its
// start (after blanks), is MON_ON_PORT. Nothing later in the text counts, so received
// text cannot steer it, and port 1 is not port 11.
bool agwOnMonitoredPort(std::string_view dataIn, std::int16_t monOnPort);

}  // namespace bremora
