#pragma once
// Where the own beacons leave the program: the AGW Packet Engine frame sender, the
// UI-View32 object link and the main window's status line.
#include <cstdint>
#include <string>

namespace bremora {

class BeaconLink {
  public:
    virtual ~BeaconLink() = default;
    // Builds one AGW frame and writes it to the TCP link; dropped silently while the
    // link is not connected.
    virtual void sendAgwFrame(const std::string& callFrom, const std::string& callTo,
                              const std::string& data, char kind, std::int16_t port,
                              const std::string& viaList) = 0;
    // Places one APRS object through UI-View32 at the own position.
    virtual void sendUIViewObject(const std::string& objectName, const std::string& comment) = 0;
    virtual void setStatus(const std::string& text) = 0;
};

}  // namespace bremora
