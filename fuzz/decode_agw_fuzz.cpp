// Monitor texts from the packet engine: decoding, the port filter and the hand-on
// order must cope with any text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/decode/agw_decoder.h"
#include "core/decode/packet_airtime.h"
#include "core/road/packet_hand_on.h"
#include "core/stats/airtime.h"

namespace {

class CheckingTargets : public bremora::PacketTargets {
  public:
    void loadObjectHeard(std::string_view, std::string_view) override {}
    bool debugChecked() const override { return true; }
    void showDebugRawPacket(const std::string&) override {}
    void probeReceived(const std::string&, std::int16_t,
                       const bremora::PhgValues& values) override {
        if (values.power == -1)
            std::abort();  // a probe always carries a group
    }
    void countPacket(std::string_view, double) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const std::int16_t monOnPort = static_cast<std::int16_t>(static_cast<int>(data[0] % 24) - 1);
    const std::string_view dataIn(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto packet = bremora::decodeRXAGW(dataIn);
    const bool onPort = bremora::agwOnMonitoredPort(dataIn, monOnPort);
    // The frame read while decoding is the one agwFrameText reads afterwards.
    bremora::HeardFrame frame;
    if (bremora::decodeRXAGW(dataIn, frame) != packet.has_value())
        std::abort();
    if (packet) {
        const bremora::HeardFrame read = bremora::agwFrameText(*packet);
        if (frame.source != read.source || frame.destination != read.destination ||
            frame.digipeaters != read.digipeaters || frame.info != read.info ||
            frame.infoLength != read.infoLength)
            std::abort();
    }
    if (packet) {
        if (packet->info.find('\r') != std::string::npos)
            std::abort();
        if (!packet->header.empty() && packet->header.back() != '\r')
            std::abort();
        // A garbled header may cost a long airtime, never an endless or negative one.
        const double airtime = bremora::frameAirtimeSeconds(bremora::agwFrameText(*packet), 1200);
        if (!(airtime > 0.0 && airtime < 60.0))
            std::abort();
        CheckingTargets targets;
        bremora::handOnPacket(frame, onPort, targets, airtime);
    }
    return 0;
}
