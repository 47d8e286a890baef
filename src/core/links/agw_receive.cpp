/*
 * Turns engine frames into text and decisions: the status line shown for a frame, one log line
 * listing the engine's usable ports, and whether a frame is a monitored packet worth decoding.
 */
#include "core/links/agw_receive.h"

#include "core/util/text.h"

namespace bremora {

std::string_view agwStatusText(std::string_view data) {
    // "XAB" is shown as "AB", while data of 2 bytes or fewer are kept whole.
    const std::string_view shown = data.size() > 2 ? data.substr(1) : data;
    return shown.substr(0, shown.find('\0'));
}

std::string enginePortsText(std::string_view data) {
    data = data.substr(0, data.find('\0'));
    std::string ports;
    // The first field is the number of ports; each port follows in a field of its own.
    std::size_t start = data.find(';');
    // For "2;P1;P2;" the walk yields "P1" and "P2". At the trailing ';' the next search gives npos
    // and the field is empty, so it is skipped and the loop ends.
    while (start != std::string_view::npos && start < data.size()) {
        const std::size_t end = data.find(';', start + 1);
        const std::string_view port = trimBlanksView(data.substr(start + 1, end - start - 1));
        if (!port.empty() && !contains(port, "INVALID CHANNEL")) {
            ports += ports.empty() ? "" : "; ";
            ports += port;
        }
        start = end;
    }
    return "Engine ports: " + (ports.empty() ? std::string("none") : ports);
}

bool isDecodableMonitorFrame(const AgwFrameView& frame) {
    if (frame.kind != 'U' && frame.kind != 'T')
        return false;
    return !trimBlanksView(frame.data).empty();
}

}  // namespace bremora
