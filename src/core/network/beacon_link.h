#pragma once
// Where the own beacons leave the program: the AGW Packet Engine frame sender, the KISS
// link, the UI-View32 object link and the main window's status line.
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
    // Sends one AX.25 UI frame through the KISS link on KISS port `port`; `path` is the
    // digipeater path as UNPROTO writes it. Dropped while the link is not open.
    virtual void sendKissUiFrame(const std::string& source, const std::string& destination,
                                 const std::string& path, const std::string& info,
                                 std::int16_t port) = 0;
    // Places one APRS object through UI-View32 at the own position.
    virtual void sendUIViewObject(const std::string& objectName, const std::string& comment) = 0;
    virtual void setStatus(const std::string& text) = 0;
};

}  // namespace bremora
