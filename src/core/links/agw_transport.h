#pragma once
// The TCP connection to the packet engine as the core sees it. The GUI implements it
// on a socket and reports its events back to the main form.
#include <cstddef>
#include <cstdint>
#include <string>

namespace bremora {

class AgwTransport {
  public:
    virtual ~AgwTransport() = default;
    // Drops the connection, whatever its state; pending events of the old
    // connection are not reported.
    virtual void close() = 0;
    virtual void connectTo(const std::string& host, std::uint16_t port) = 0;
    virtual bool isConnected() const = 0;
    // Queues the bytes; the event loop writes them.
    virtual void send(const std::string& bytes) = 0;
    // Wakes the reader only once `bytes` are waiting, the link ends or a moment has
    // passed; 0 wakes it at every byte again. A transport that cannot wait so wakes at
    // every byte.
    virtual void holdWakeUntil(std::size_t bytes) { static_cast<void>(bytes); }
};

}  // namespace bremora
