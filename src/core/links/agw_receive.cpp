#include "core/links/agw_receive.h"

#include "core/util/text.h"

namespace bremora {

std::string_view agwStatusText(std::string_view data) {
    const std::string_view shown = data.size() > 2 ? data.substr(1) : data;
    return shown.substr(0, shown.find('\0'));
}

bool isDecodableMonitorFrame(const AgwFrameView& frame) {
    if (frame.kind != 'U' && frame.kind != 'T')
        return false;
    return !trimBlanksView(frame.data).empty();
}

}  // namespace bremora
