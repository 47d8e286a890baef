#pragma once
// Channel occupancy: how long one AX.25 UI frame holds the channel. The frame is
// rebuilt from the texts a decoder gives (the addresses, the information field and its
// length on the air); the sender's TX delay, which nobody can see, is not counted.
#include <cstddef>
#include <string_view>

#include "core/decode/heard_frame.h"

namespace bremora {

// The bits the frame puts on the air: opening and closing flag, 7 bytes per address,
// control and PID, the information field, 2 bytes of FCS, and the zero bits that bit
// stuffing inserts. Stuffing is counted on the rebuilt bytes and their FCS; for
// information bytes that are not known, and the FCS after them, it is estimated as one
// bit in 62, the rate of random data. Callsigns longer than 6 characters are cut there,
// as they would have to be on the air.
double frameBits(const HeardFrame& frame);

// The frame's bits (frameBits when its bytes were not known) at `bitsPerSecond`, in
// seconds; 0 for a bit rate that is not above 0.
double frameAirtimeSeconds(const HeardFrame& frame, int bitsPerSecond);

// The same for a frame whose bytes are known (addresses, control, PID and information
// field, as an engine or a TNC hands them over without the FCS): exact, nothing rebuilt.
double rawFrameBits(std::string_view frameBytes);
double rawFrameAirtimeSeconds(std::string_view frameBytes, int bitsPerSecond);

}  // namespace bremora
