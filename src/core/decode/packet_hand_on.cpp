#include "core/decode/packet_hand_on.h"

#include "core/decode/path_analysis.h"
#include "core/util/text.h"

namespace bremora {

namespace {

template <typename Step>
void runGuarded(Step&& step) {
    try {
        step();
    } catch (...) {
        // One receiver failing must not cost the packet its count.
    }
}

}  // namespace

void handOnPacket(const PacketView& packet, bool onMonitoredPort, PacketTargets& targets,
                  double airtimeSeconds) {
    if (contains(packet.info, " In 10 Minutes")) {
        runGuarded(
            [&] { targets.loadObjectHeard(trimBlanks(packet.source), std::string(packet.info)); });
    }
    if (!onMonitoredPort)
        return;

    if (isProbePacket(packet.info, packet.monitorText)) {
        runGuarded([&] {
            if (targets.debugChecked())
                targets.showDebugRawPacket(std::string(packet.header) + std::string(packet.info));
        });
        runGuarded([&] {
            const std::int16_t hops = countHops(packet.path);
            targets.probeReceived(std::string(packet.source), hops, decodePHG(packet.info));
        });
    }
    runGuarded([&] { targets.countPacket(trimBlanksView(packet.source), airtimeSeconds); });
}

}  // namespace bremora
