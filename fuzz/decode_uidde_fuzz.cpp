// A sequence of link updates from UI-View32 (separated by 0xFF bytes in the input):
// every update must leave the working buffer empty, whatever it held.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/decode/packet_airtime.h"
#include "core/decode/uidde_decoder.h"
#include "core/road/packet_hand_on.h"
#include "core/stats/airtime.h"

namespace {

class NullTargets : public bremora::PacketTargets {
  public:
    void loadObjectHeard(std::string_view, std::string_view) override {}
    bool debugChecked() const override { return false; }
    void showDebugRawPacket(const std::string&) override {}
    void probeReceived(const std::string&, std::int16_t, const bremora::PhgValues&) override {}
    void countPacket(std::string_view, double) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    bremora::UiDdeDecoder decoder;
    NullTargets targets;
    std::size_t start = 0;
    // Using <= also decodes the piece after the last 0xFF, even when it is empty: "a\xFF" gives
    // the updates "a" and "", and an empty input gives one empty update.
    while (start <= input.size()) {
        // find gives npos when no 0xFF is left, and min turns that into the input's end, so the
        // last update runs to the end.
        const auto end = std::min(input.find('\xFF', start), input.size());
        const std::string_view update = input.substr(start, end - start);
        const bremora::UiDdeDecoder::Result result = decoder.decodeRXUIDDE(update);
        // This is checked after every update, including those that yield no packet.
        if (!decoder.workingBuffer().empty())
            std::abort();
        if (result.statusText.find('\0') != std::string::npos)
            std::abort();
        if (result.packet) {
            const bool onPort = bremora::uiddeOnMonitoredPort(result.packet->header, 1);
            const bremora::HeardFrame frame = bremora::uiddeFrameText(*result.packet);
            // At 1200 baud the airtime must be positive and under a minute, however odd the
            // decoded header.
            const double airtime = bremora::frameAirtimeSeconds(frame, 1200);
            if (!(airtime > 0.0 && airtime < 60.0))
                std::abort();
            bremora::handOnPacket(frame, onPort, targets, airtime);
        }
        // After the last piece, end equals the size, so start passes it and the loop stops.
        start = end + 1;
    }
    return 0;
}
