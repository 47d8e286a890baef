/*
 * Stands in for a KissTransport and keeps the target of each open, TCP or serial, in public
 * fields. Neither kind of open sets open; the test sets it itself. close clears open and counts
 * the call, and send keeps each frame in order.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/links/kiss_transport.h"

namespace bremora::testing {

// A KISS link that records what is asked of it and what is sent.
class RecordingKissTransport : public KissTransport {
  public:
    void close() override {
        ++closeCalls;
        open = false;
    }
    void connectTo(const std::string& toHost, std::uint16_t toPort) override {
        host = toHost;
        port = toPort;
        ++openCalls;
    }
    // Counts in the same openCalls as connectTo, so a test sees the total of opens of either kind,
    // and host and port keep their earlier values.
    void openSerial(const std::string& toDevice, std::int32_t toBaud) override {
        device = toDevice;
        baud = toBaud;
        ++openCalls;
    }
    bool isOpen() const override { return open; }
    void send(const std::string& bytes) override { sent.push_back(bytes); }

    bool open = false;
    int closeCalls = 0;
    int openCalls = 0;
    std::string host;
    std::uint16_t port = 0;
    std::string device;
    std::int32_t baud = 0;
    std::vector<std::string> sent;
};

}  // namespace bremora::testing
