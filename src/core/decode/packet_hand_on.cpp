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

// A load object's comment holds " In 10 Minutes"; looked for by its "M", rare in a
// field, rather than by every blank.
bool announcesLoadObject(std::string_view info) {
    constexpr std::string_view kMarker = " In 10 Minutes";
    constexpr std::size_t kM = kMarker.find('M');
    for (auto m = info.find('M', kM); m != std::string_view::npos; m = info.find('M', m + 1)) {
        if (info.substr(m - kM).starts_with(kMarker))
            return true;
    }
    return false;
}

}  // namespace

void handOnPacket(const PacketView& packet, bool onMonitoredPort, PacketTargets& targets,
                  double airtimeSeconds) {
    if (announcesLoadObject(packet.info)) {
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
