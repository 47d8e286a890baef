#pragma once
// The AX.25 frame behind a monitored packet, read from the decoder's texts into the frame
// every later step reads. Works on views into the packet: nothing is copied. Each frame
// carries the packet's fields as handed on: its source as the sender, its first
// information line as the text, its path, its header, and whether "TCPIP" stands in it.
#include <cstddef>
#include <string_view>

#include "core/decode/heard_frame.h"
#include "core/decode/monitored_packet.h"

namespace bremora {

// The information field's length on the air from a monitor header's "Len=N": the digits
// after "Len=" up to the next non-digit; `found` is false when there are none.
struct MonitorInfoLength {
    std::size_t length = 0;
    bool found = false;
};
MonitorInfoLength monitorInfoLength(std::string_view header);

// A packet engine's monitor text: source after "Fm ", destination after "To ", the
// digipeaters as listed after "Via " (every one, used or not), the length from "Len="
// and the known bytes of the outer information field (for a third-party packet the
// whole "}..." line, not the enclosed packet's field).
HeardFrame agwFrameText(const PacketView& packet);

// Where decodeRXAGW found the header's first "Via" (npos: none) and the path it cut after
// it, before any marks were changed.
struct DecodedVia {
    std::size_t at = std::string_view::npos;
    std::string_view path;
};

// The same for a packet decodeRXAGW is cutting, with what it has found on the way: the
// outer information line and the via path, written into `frame` where it stands. The
// header's words are read where the engine writes them; a header in any other order goes
// the long way.
void agwFrameTextDecoded(const PacketView& packet, std::string_view outerInfo,
                         const DecodedVia& via, HeardFrame& frame);

// UI-View32's monitor text "12:34:56 N0CALL-1>APRS,N0DIG-2*,WIDE2-1 Port=1": source
// before the ">", destination up to the first comma, then the digipeaters; the
// information field as decoded, since UI-View32 gives no length.
HeardFrame uiddeFrameText(const PacketView& packet);

}  // namespace bremora
