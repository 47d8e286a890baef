#pragma once
// Where the own beacons leave the program: the packet source in use (AGW or KISS), the
// UI-View32 object link and the main window's status line.
#include <cstdint>
#include <string>

namespace bremora {

class BeaconLink {
  public:
    virtual ~BeaconLink() = default;
    // Sends one UI frame through the packet source COMMS names, on its port `port`;
    // `path` is the digipeater path as UNPROTO writes it. Dropped while the link is down.
    virtual void sendUiFrame(const std::string& source, const std::string& destination,
                             const std::string& path, const std::string& info,
                             std::int16_t port) = 0;
    // Places one APRS object through UI-View32 at the own position.
    virtual void sendUIViewObject(const std::string& objectName, const std::string& comment) = 0;
    virtual void setStatus(const std::string& text) = 0;
};

}  // namespace bremora
