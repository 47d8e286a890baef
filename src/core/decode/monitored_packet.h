#pragma once
// The fields that a decoder cuts out of one monitored packet and hands on.
#include <string>

namespace bremora {

struct MonitoredPacket {
    std::string header;       // the header line with its line end
    std::string source;       // the sending callsign as the decoder found it
    std::string path;         // the via path
    std::string info;         // the first line of the information field
    std::string monitorText;  // the text searched for the Internet marker "TCPIP"

    bool operator==(const MonitoredPacket&) const = default;
};

}  // namespace bremora
