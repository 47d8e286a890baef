#pragma once
// The KISS link as the core sees it: a TCP connection to an engine's KISS port or a
// serial line to a TNC. The GUI implements it and reports its events to the KissLink:
// opened, bytes arrived, failed with the system's reason.
#include <cstdint>
#include <string>

namespace bremora {

class KissTransport {
  public:
    virtual ~KissTransport() = default;
    // Drops the connection or closes the device, whatever its state; pending events of
    // the old link are not reported.
    virtual void close() = 0;
    virtual void connectTo(const std::string& host, std::uint16_t port) = 0;
    // Opens the device raw at `baud`, 8 data bits, no parity, 1 stop bit, no flow control.
    virtual void openSerial(const std::string& device, std::int32_t baud) = 0;
    virtual bool isOpen() const = 0;
    // Queues the bytes; the event loop writes them.
    virtual void send(const std::string& bytes) = 0;
};

}  // namespace bremora
