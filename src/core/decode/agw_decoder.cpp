#include "core/decode/agw_decoder.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/decode/packet_airtime.h"
#include "core/util/text.h"

namespace bremora {

namespace {

// The text from `start` up to, not including, the next line end or NUL; the rest of the
// text when neither follows.
std::string_view lineFrom(std::string_view text, std::size_t start) {
    if (start >= text.size())
        return {};
    const std::string_view rest = text.substr(start);
    return rest.substr(0, std::min(rest.find('\r'), rest.find('\0')));
}

// The monitor text cut into `packet` and read into `frame` in one pass.
bool cutMonitorText(std::string_view dataIn, PacketView& packet, HeardFrame& frame) {
    std::string_view t = trimBlanksView(dataIn);
    if (t.empty() || !isDigit(t[0]))
        return false;
    // Drop the port number: a leading 0 or 1, then two more characters. Port 1 leaves
    // "m N0CALL ...", ports 2-19 "Fm N0CALL ...", ports 20-99 ":Fm N0CALL ..."; the
    // source search below copes with all three.
    if (t[0] == '0' || t[0] == '1')
        t.remove_prefix(1);
    t.remove_prefix(std::min<std::size_t>(2, t.size()));
    packet.monitorText = t;

    const auto firstCr = t.find('\r');
    const std::string_view header =
        firstCr == std::string_view::npos ? std::string_view() : t.substr(0, firstCr + 1);
    packet.header = header;
    const std::size_t restStart = firstCr == std::string_view::npos ? 0 : firstCr + 1;
    // The engine ends its text with a NUL; it never belongs to the information field.
    std::string_view info = lineFrom(t, restStart);
    const std::string_view outerInfo = info;

    // The first "\r}" is at the header's end or from the information line's end on: no
    // line end lies between. That end is most often the line end searched for.
    const auto enclosedAt = [t](std::size_t at) {
        return at + 1 < t.size() && t[at] == '\r' && t[at + 1] == '}';
    };
    std::size_t enclosed = std::string_view::npos;
    if (firstCr != std::string_view::npos) {
        const std::size_t infoEnd = restStart + info.size();
        if (enclosedAt(firstCr))
            enclosed = firstCr;
        else if (enclosedAt(infoEnd))
            enclosed = infoEnd;
        else
            enclosed = t.find("\r}", infoEnd + 1);
    }
    std::string_view source;
    if (enclosed != std::string_view::npos) {
        // A third-party packet: the source and information field are the enclosed ones.
        const std::size_t sourceStart = enclosed + 2;
        const auto sourceEnd = t.find('>', sourceStart);
        if (sourceEnd == std::string_view::npos)
            return false;
        source = t.substr(sourceStart, sourceEnd - sourceStart);
        const auto colon = info.find(':');
        if (colon != std::string_view::npos)
            info.remove_prefix(colon + 1);
    } else {
        const auto fm = t.find("Fm ");
        const std::size_t sourceStart = fm == std::string_view::npos ? 2 : fm + 3;
        const auto blank = t.find(' ', sourceStart);
        if (sourceStart < t.size() && blank != std::string_view::npos)
            source = t.substr(sourceStart, blank - sourceStart + 1);
    }
    packet.source = source;
    packet.info = info;

    std::string_view path;
    const auto via = header.find("Via");
    if (via != std::string_view::npos) {
        const std::size_t pathStart = std::min(via + 4, header.size());
        const auto pathEnd = header.find(' ', pathStart);
        if (pathEnd == std::string_view::npos)
            return false;
        path = header.substr(pathStart, pathEnd - pathStart);
    }
    // Handed on as shown: the hop count reads the marks however the engine sets them.
    packet.path = path;
    agwFrameTextDecoded(packet, outerInfo, {via, path}, frame);
    return true;
}

}  // namespace

bool decodeRXAGW(std::string_view dataIn, HeardFrame& frame) {
    PacketView packet;
    return cutMonitorText(dataIn, packet, frame);
}

std::optional<MonitoredPacket> decodeRXAGW(std::string_view dataIn) {
    PacketView view;
    HeardFrame frame;
    if (!cutMonitorText(dataIn, view, frame))
        return std::nullopt;
    return MonitoredPacket{std::string(view.header), std::string(view.source),
                           std::string(view.path), std::string(view.info),
                           std::string(view.monitorText)};
}

bool onMonitoredPort(unsigned portIndex, std::int16_t monOnPort) {
    return monOnPort == -1 || static_cast<long>(portIndex) + 1 == monOnPort;
}

bool agwOnMonitoredPort(std::string_view dataIn, std::int16_t monOnPort) {
    if (monOnPort == -1)
        return true;
    if (monOnPort < 0)
        return false;
    const std::string_view field = trimBlanksView(dataIn);
    unsigned port = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), port);
    if (error != std::errc() || end == field.data() ||
        !std::string_view(end, field.data() + field.size() - end).starts_with(":Fm"))
        return false;
    return port == static_cast<unsigned>(monOnPort);
}

}  // namespace bremora
