#include "core/road/packet_hand_on.h"

#include "core/decode/ax25_monitor_text.h"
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

void handOnPacket(const HeardFrame& frame, bool onMonitoredPort, PacketTargets& targets,
                  double airtimeSeconds, const Clock* clock) {
    if (announcesLoadObject(frame.text)) {
        runGuarded([&] { targets.loadObjectHeard(trimBlanksView(frame.sender), frame.text); });
    }
    if (!onMonitoredPort)
        return;

    // Decoded once: a text without a group has power -1 and is no probe. The Internet mark
    // is looked for in the whole frame, not only in its text.
    const PhgValues phg = decodePHG(frame.text);
    if (phg.power >= 0 && !throughInternet(frame)) {
        runGuarded([&] {
            if (!targets.debugChecked())
                return;
            std::string text(frame.header);
            if (text.empty() && clock != nullptr)
                ax25MonitorHeader(frame, clock->now(), text);
            text += frame.text;
            targets.showDebugRawPacket(text);
        });
        runGuarded([&] {
            const std::int16_t hops = countHops(frame.path);
            targets.probeReceived(std::string(frame.sender), hops, phg);
        });
    }
    runGuarded([&] { targets.countPacket(trimBlanksView(frame.sender), airtimeSeconds); });
}

}  // namespace bremora
