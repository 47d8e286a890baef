#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bremora::testing {

// A TCP connection that records what is asked of it and what is sent. `Connection` is
// the interface it stands in for (the packet engine's or the bridge's: they are alike).
template <class Connection>
class RecordingConnection : public Connection {
  public:
    void close() override {
        ++closeCalls;
        connected = false;
    }
    void connectTo(const std::string& toHost, std::uint16_t toPort) override {
        host = toHost;
        port = toPort;
        ++connectCalls;
    }
    bool isConnected() const override { return connected; }
    void send(const std::string& bytes) override { sent.push_back(bytes); }

    bool connected = false;
    int closeCalls = 0;
    int connectCalls = 0;
    std::string host;
    std::uint16_t port = 0;
    std::vector<std::string> sent;
};

}  // namespace bremora::testing
