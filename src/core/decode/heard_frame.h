#pragma once
// One heard or sent frame, decoded once: every step after the decoder (counting, classes,
// duplicates, probes, load objects, channel stations, history, live counters) reads it.
// Filled straight from the AX.25 bytes of a raw frame, or from the monitor text of an
// engine that sends only text. Views only: the texts it points into are the decoder's.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace bremora {

enum class FrameDirection : std::uint8_t { Heard, Sent };

struct HeardFrame {
    std::string_view destination{};  // "APRS"
    std::string_view source{};       // "N0CALL-1"
    // The via entries, "N0DIG-2*,WIDE2-1": comma-separated, "*" after each entry that has
    // repeated the frame (its H bit).
    std::string_view digipeaters{};
    // The information field as far as it is known (a monitor text may show only its
    // first line).
    std::string_view info{};
    // Its length on the air ("Len=" of a monitor text); a value below info.size()
    // counts as info.size().
    std::size_t infoLength = 0;
    // A raw frame's whole information field, every line of it; empty for a monitor text.
    std::string_view infoField{};

    // The engine's or TNC's port index, 0 the first.
    unsigned port = 0;
    FrameDirection direction = FrameDirection::Heard;
    // The bits the frame put on the air when its bytes are known; 0 when they are worked
    // out from the texts above.
    double bits = 0.0;

    // What the hand-on reads. The sender counted, as the decoder found it (it may end in a
    // blank): for a third-party packet the enclosed packet's sender.
    std::string_view sender{};
    // The first line of the information field; for a third-party packet the enclosed one's.
    std::string_view text{};
    // The via path as the engine shows it, its marks as the engine sets them.
    std::string_view path{};
    // A monitor text's whole text, looked through for the Internet mark (throughInternet)
    // only when a probe needs it; empty for a raw frame.
    std::string_view monitorText{};
    // The engine's monitor header line, for Debug; empty for a raw frame, whose header is
    // written only when it is shown (ax25_monitor_text.h).
    std::string_view header{};
    // A raw frame's PID and poll/final bit, for its monitor text.
    std::uint8_t pid = 0;
    bool pollFinal = false;
};

// "TCPIP" stands somewhere in the frame: it came through the Internet.
inline bool throughInternet(const HeardFrame& frame) {
    constexpr std::string_view kMark = "TCPIP";
    for (const std::string_view part :
         {frame.monitorText, frame.source, frame.destination, frame.digipeaters, frame.infoField}) {
        if (part.find(kMark) != std::string_view::npos)
            return true;
    }
    return false;
}

}  // namespace bremora
