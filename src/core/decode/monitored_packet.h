#pragma once
// The fields that a decoder cuts out of one monitored packet and hands on.
#include <string>
#include <string_view>

namespace bremora {

struct MonitoredPacket {
    std::string header;       // the header line with its line end
    std::string source;       // the sending callsign as the decoder found it
    std::string path;         // the via path
    std::string info;         // the first line of the information field
    std::string monitorText;  // the text searched for the Internet marker "TCPIP"

    bool operator==(const MonitoredPacket&) const = default;
};

// The same fields as views into the texts they were cut from, so that a heard packet is
// handed on without copying them; valid as long as those texts are.
struct PacketView {
    std::string_view header;
    std::string_view source;
    std::string_view path;
    std::string_view info;
    std::string_view monitorText;

    PacketView() = default;
    // Implicit: wherever a held packet is handed on, it is viewed where it is.
    PacketView(const MonitoredPacket& packet)
        : header(packet.header),
          source(packet.source),
          path(packet.path),
          info(packet.info),
          monitorText(packet.monitorText) {}
};

}  // namespace bremora
