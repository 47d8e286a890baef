#include "core/links/agw_receive.h"

#include "core/util/text.h"

namespace bremora {

std::string agwStatusText(const std::string& data) {
    const std::string shown = data.size() > 2 ? data.substr(1) : data;
    return shown.substr(0, shown.find('\0'));
}

bool isDecodableMonitorFrame(const AgwFrame& frame) {
    if (frame.kind != 'U' && frame.kind != 'T')
        return false;
    return !trimBlanks(frame.data).empty();
}

}  // namespace bremora
