#pragma once
// The text of UI-View32's monitor item, cut into the fields of one monitored packet.
// The expected form:
//   "12:34:56 N0CALL-1>APRS,N0DIG-2*,WIDE2-1 Port=1" CR LF
//   "!5241.00N/00230.00W-Test station" CR LF
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/decode/monitored_packet.h"

namespace bremora {

class UiDdeDecoder {
  public:
    struct Result {
        std::optional<MonitoredPacket> packet;  // nullopt: nothing to hand on
        std::string statusText;                 // the text for the status line
        bool showStatus = false;                // whether the status line changes
    };

    // Decodes one update of the link. Packets that came through the Internet (a
    // q-construct "qA" with a letter, or "TCPIP" in the header) are dropped.
    Result decodeRXUIDDE(std::string_view linkText);

    // The working buffer; empty between calls, since every call ends by emptying it.
    const std::string& workingBuffer() const { return text2_; }

  private:
    std::string text2_;
};

// Whether the packet was heard on the monitored port: always for -1, otherwise when
// the header holds "Port=" followed by exactly the port number (port 1 is not port 11).
bool uiddeOnMonitoredPort(std::string_view header, std::int16_t monOnPort);

}  // namespace bremora
