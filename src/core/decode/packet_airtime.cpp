#include "core/decode/packet_airtime.h"

#include <algorithm>
#include <array>

namespace bremora {

namespace {

// Beyond any frame a packet engine passes on; a larger "Len=" is cut to it, so a garbled
// header cannot claim hours of airtime.
constexpr std::size_t kLongestInfoField = 4096;

// The first `part` in `text` from `from` on, by a plain walk: the header is a line of some
// seventy characters, where a library search costs more in calls than it saves.
std::size_t findFrom(std::string_view text, std::string_view part, std::size_t from) {
    if (part.size() > text.size())
        return std::string_view::npos;
    const std::size_t last = text.size() - part.size();
    for (std::size_t at = from; at <= last; ++at) {
        if (text[at] != part[0])
            continue;
        std::size_t i = 1;
        while (i < part.size() && text[at + i] == part[i])
            ++i;
        if (i == part.size())
            return at;
    }
    return std::string_view::npos;
}

// The characters that end a word of the header, looked up rather than compared in turn.
constexpr std::array<bool, 256> kWordEnds = [] {
    std::array<bool, 256> ends{};
    ends[' '] = ends['\r'] = ends['\n'] = true;
    return ends;
}();

std::string_view wordAt(std::string_view text, std::size_t start) {
    std::size_t end = start;
    while (end < text.size() && !kWordEnds[static_cast<unsigned char>(text[end])])
        ++end;
    return start < end ? text.substr(start, end - start) : std::string_view();
}

// The word after the first `marker` in `text` from `from` on; empty when there is none.
// `from` moves past the word, so that each field is looked for after the one before.
std::string_view wordAfter(std::string_view text, std::string_view marker, std::size_t& from) {
    const auto at = findFrom(text, marker, from);
    if (at == std::string_view::npos)
        return {};
    const std::string_view word = wordAt(text, at + marker.size());
    from = at + marker.size() + word.size();
    return word;
}

// The first line of the information field: the monitor text after its header line, up
// to the next line end or the engine's closing NUL.
std::string_view outerInfoLine(std::string_view monitorText) {
    const auto cr = monitorText.find('\r');
    if (cr == std::string_view::npos)
        return {};
    const std::string_view rest = monitorText.substr(cr + 1);
    return rest.substr(0, std::min(rest.find('\r'), rest.find('\0')));
}

// Whether `part` stands in `text` at `at`; compared in place, as the parts are a few
// characters.
bool standsAt(std::string_view text, std::size_t at, std::string_view part) {
    if (at > text.size() || text.size() - at < part.size())
        return false;
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (text[at + i] != part[i])
            return false;
    }
    return true;
}

// A frame holding what the hand-on reads of `packet`.
HeardFrame handedOn(const PacketView& packet) {
    HeardFrame frame;
    frame.sender = packet.source;
    frame.text = packet.info;
    frame.path = packet.path;
    frame.header = packet.header;
    frame.monitorText = packet.monitorText;
    return frame;
}

}  // namespace

MonitorInfoLength monitorInfoLength(std::string_view header) {
    MonitorInfoLength result;
    // A library search for the rare "L", so that most of the line is skipped.
    std::size_t at = header.find('L');
    while (at != std::string_view::npos && !standsAt(header, at, "Len="))
        at = header.find('L', at + 1);
    if (at == std::string_view::npos)
        return result;
    for (std::size_t i = at + 4; i < header.size(); ++i) {
        const char c = header[i];
        if (c < '0' || c > '9')
            break;
        result.found = true;
        result.length =
            std::min(kLongestInfoField, result.length * 10 + static_cast<std::size_t>(c - '0'));
    }
    return result;
}

HeardFrame agwFrameText(const PacketView& packet) {
    const std::string_view header = packet.header;
    HeardFrame frame = handedOn(packet);
    std::size_t from = 0;
    // The decoder cuts port 1's "1:Fm " to "m ".
    frame.source = wordAfter(header, header.starts_with("m ") ? "m " : "Fm ", from);
    frame.destination = wordAfter(header, " To ", from);
    frame.digipeaters = wordAfter(header, " Via ", from);
    frame.info = outerInfoLine(packet.monitorText);
    frame.infoLength = monitorInfoLength(header).length;
    return frame;
}

void agwFrameTextDecoded(const PacketView& packet, std::string_view outerInfo,
                         const DecodedVia& via, HeardFrame& frame) {
    const std::string_view header = packet.header;
    std::size_t from = 0;
    if (standsAt(header, 0, "m ")) {
        from = 2;
    } else if (standsAt(header, 0, "Fm ")) {
        from = 3;
    } else {
        frame = agwFrameText(packet);
        return;
    }
    const std::string_view source = wordAt(header, from);
    from += source.size();
    if (!standsAt(header, from, " To ")) {
        frame = agwFrameText(packet);
        return;
    }
    const std::string_view destination = wordAt(header, from + 4);
    from += 4 + destination.size();
    std::string_view digipeaters;
    if (standsAt(header, from, " Via ")) {
        // The decoder's own cut of the path, when this is the first "Via" and no line feed
        // ends the word early: it runs to the same blank.
        const bool sameCut = via.at == from + 1 && via.path.find('\n') == std::string_view::npos;
        digipeaters = sameCut ? via.path : wordAt(header, from + 5);
    } else if (via.at != std::string_view::npos) {
        frame = agwFrameText(packet);
        return;
    }
    frame = HeardFrame{};
    frame.sender = packet.source;
    frame.text = packet.info;
    frame.path = packet.path;
    frame.header = packet.header;
    frame.monitorText = packet.monitorText;
    frame.source = source;
    frame.destination = destination;
    frame.digipeaters = digipeaters;
    frame.info = outerInfo;
    frame.infoLength = monitorInfoLength(header).length;
}

HeardFrame uiddeFrameText(const PacketView& packet) {
    std::string_view header = packet.header;
    const auto end = header.find_first_of(" \r\n", header.find('>'));
    header = header.substr(0, end);
    HeardFrame frame = handedOn(packet);
    const auto gt = header.find('>');
    if (gt != std::string_view::npos) {
        const std::string_view before = header.substr(0, gt);
        const auto blank = before.rfind(' ');
        frame.source = blank == std::string_view::npos ? before : before.substr(blank + 1);
        const std::string_view after = header.substr(gt + 1);
        const auto comma = after.find(',');
        frame.destination = after.substr(0, comma);
        if (comma != std::string_view::npos)
            frame.digipeaters = after.substr(comma + 1);
    }
    frame.info = packet.info;
    return frame;
}

}  // namespace bremora
