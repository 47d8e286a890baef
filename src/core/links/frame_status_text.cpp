/*
 * Holds one frame's bytes, port and time until the status line asks for it, then decodes them into
 * the monitor text and trims that to the part the line shows.
 */
#include "core/links/frame_status_text.h"

#include "core/decode/ax25_frame.h"
#include "core/decode/ax25_monitor_text.h"
#include "core/links/agw_receive.h"

namespace bremora {

void FrameStatusText::keep(std::string_view frame, unsigned portIndex, const DateTime& heard) {
    bytes_.assign(frame);
    port_ = portIndex;
    heard_ = heard;
}

void FrameStatusText::write(std::string& text) const {
    text.clear();
    Ax25Frame frame;
    // Kept bytes that are not an AX.25 frame leave `text` empty.
    if (decodeAx25Frame(bytes_, frame) != Ax25Error::None)
        return;
    ax25MonitorText(frame, port_, heard_, text);
    // The part of the monitor text the line shows, cut in place.
    const std::string_view shown = agwStatusText(text);
    // The shown part is a view into `text`, so its offset comes from the pointer difference; the
    // tail is erased first so that offset still holds for the second erase.
    const auto from = static_cast<std::size_t>(shown.data() - text.data());
    text.erase(from + shown.size());
    text.erase(0, from);
}

}  // namespace bremora
