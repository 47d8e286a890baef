#pragma once
// Connections that go nowhere, for measuring the main form alone.
#include <cstdint>
#include <string>

#include "core/links/agw_transport.h"
#include "core/links/uiview32_bridge_link.h"

namespace bremora::bench {

// `Connection` is the interface stood in for; `Open` is whether it says it is connected.
template <class Connection, bool Open>
class NullConnection : public Connection {
  public:
    void close() override {}
    void connectTo(const std::string&, std::uint16_t) override {}
    bool isConnected() const override { return Open; }
    void send(const std::string&) override {}
};

using NullTransport = NullConnection<AgwTransport, false>;
using OpenBridge = NullConnection<UiView32BridgeTransport, true>;

}  // namespace bremora::bench
