#include "core/decode/agw_decoder.h"

#include <string>

#include "core/decode/path_analysis.h"
#include "core/util/text.h"

namespace bremora {

namespace {

// The text from `start` up to, not including, the first of `ends`; the rest of the
// text when none follows.
std::string textUpTo(std::string_view text, std::size_t start, std::string_view ends) {
    if (start >= text.size())
        return {};
    const auto end = text.find_first_of(ends, start);
    return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

}  // namespace

std::optional<MonitoredPacket> decodeRXAGW(std::string_view dataIn) {
    std::string t = trimBlanks(dataIn);
    if (t.empty() || !isDigit(t[0]))
        return std::nullopt;
    // Drop the port number: a leading 0 or 1, then two more characters. Port 1 leaves
    // "m N0CALL ...", ports 2-19 "Fm N0CALL ...", ports 20-99 ":Fm N0CALL ..."; the
    // source search below copes with all three.
    if (t[0] == '0' || t[0] == '1')
        t.erase(0, 1);
    t.erase(0, std::min<std::size_t>(2, t.size()));

    MonitoredPacket packet;
    packet.monitorText = t;

    const auto firstCr = t.find('\r');
    packet.header = firstCr == std::string::npos ? std::string() : t.substr(0, firstCr + 1);
    const std::size_t restStart = firstCr == std::string::npos ? 0 : firstCr + 1;
    // The engine ends its text with a NUL; it never belongs to the information field.
    packet.info = textUpTo(t, restStart, std::string_view("\r\0", 2));

    const auto enclosed = t.find("\r}");
    if (enclosed != std::string::npos) {
        // A third-party packet: the source and information field are the enclosed ones.
        const std::size_t sourceStart = enclosed + 2;
        const auto sourceEnd = t.find('>', sourceStart);
        if (sourceEnd == std::string::npos)
            return std::nullopt;
        packet.source = t.substr(sourceStart, sourceEnd - sourceStart);
        const auto colon = packet.info.find(':');
        if (colon != std::string::npos)
            packet.info.erase(0, colon + 1);
    } else {
        const auto fm = t.find("Fm ");
        const std::size_t sourceStart = fm == std::string::npos ? 2 : fm + 3;
        const auto blank = t.find(' ', sourceStart);
        if (sourceStart < t.size() && blank != std::string::npos) {
            packet.source = t.substr(sourceStart, blank - sourceStart + 1);
        }
    }

    const auto via = packet.header.find("Via");
    if (via != std::string::npos) {
        const std::size_t pathStart = std::min(via + 4, packet.header.size());
        const auto pathEnd = packet.header.find(' ', pathStart);
        if (pathEnd == std::string::npos)
            return std::nullopt;
        packet.path = packet.header.substr(pathStart, pathEnd - pathStart);
    }
    if (contains(packet.path, "*"))
        packet.path = normalisePath(packet.path);
    return packet;
}

bool agwOnMonitoredPort(std::string_view dataIn, std::int16_t monOnPort) {
    if (monOnPort == -1)
        return true;
    return contains(dataIn, std::to_string(monOnPort) + ":Fm");
}

}  // namespace bremora
