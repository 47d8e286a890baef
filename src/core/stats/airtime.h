#pragma once
// Channel occupancy: how long one AX.25 UI frame holds the channel. The frame is
// rebuilt from the texts a decoder gives (the addresses, the information field and its
// length on the air); the sender's TX delay, which nobody can see, is not counted.
#include <cstddef>
#include <string_view>

namespace bremora {

struct Ax25FrameText {
    std::string_view destination;  // "APRS"
    std::string_view source;       // "N0CALL-1"
    // "N0DIG-2*,WIDE2-1": comma-separated, "*" marking a digipeater that repeated it.
    std::string_view digipeaters;
    // The information field as far as it is known (a monitor text may show only its
    // first line).
    std::string_view info;
    // Its length on the air ("Len=" of a monitor text); a value below info.size()
    // counts as info.size().
    std::size_t infoLength = 0;
};

// The bits the frame puts on the air: opening and closing flag, 7 bytes per address,
// control and PID, the information field, 2 bytes of FCS, and the zero bits that bit
// stuffing inserts. Stuffing is counted on the rebuilt bytes and their FCS; for
// information bytes that are not known, and the FCS after them, it is estimated as one
// bit in 62, the rate of random data. Callsigns longer than 6 characters are cut there,
// as they would have to be on the air.
double frameBits(const Ax25FrameText& frame);

// frameBits at `bitsPerSecond`, in seconds; 0 for a bit rate that is not above 0.
double frameAirtimeSeconds(const Ax25FrameText& frame, int bitsPerSecond);

// The same for a frame whose bytes are known (addresses, control, PID and information
// field, as an engine or a TNC hands them over without the FCS): exact, nothing rebuilt.
double rawFrameBits(std::string_view frameBytes);
double rawFrameAirtimeSeconds(std::string_view frameBytes, int bitsPerSecond);

}  // namespace bremora
