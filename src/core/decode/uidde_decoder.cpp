#include "core/decode/uidde_decoder.h"

#include <algorithm>

#include "core/util/text.h"

namespace bremora {

namespace {

// A very long update is cut to its end rather than decoded whole.
constexpr std::size_t kMaxWorkingText = 15000;
constexpr std::size_t kKeptWorkingText = 8000;

bool isAsciiLetter(char c) {
    return isUpperLetter(c) || (c >= 'a' && c <= 'z');
}

// A q-construct ("qAC", "qAR", "qAo" ...) marks a packet that an Internet server
// handled; "qA" followed by a digit or a blank is ordinary text.
bool holdsQConstruct(std::string_view text) {
    for (auto pos = text.find("qA"); pos != std::string_view::npos;
         pos = text.find("qA", pos + 1)) {
        if (pos + 2 < text.size() && isAsciiLetter(text[pos + 2]))
            return true;
    }
    return false;
}

}  // namespace

UiDdeDecoder::Result UiDdeDecoder::decodeRXUIDDE(std::string_view linkText) {
    Result result;
    if (linkText.empty())
        return result;

    for (char c : linkText) {
        if (c != '\0')
            text2_.push_back(c);
    }
    if (text2_.size() > kMaxWorkingText)
        text2_.erase(0, text2_.size() - kKeptWorkingText);

    // Every way out below empties the working buffer, so the next update starts clean.
    const auto drop = [this, &result]() {
        text2_.clear();
        return std::move(result);
    };

    if (text2_.empty() || !isDigit(text2_[0]))
        return drop();
    if (text2_[0] == '0' || text2_[0] == '1')
        text2_.erase(0, 1);

    const std::string b = text2_;
    const auto firstLf = b.find('\n');
    const std::string header =
        firstLf == std::string::npos ? std::string() : b.substr(0, firstLf + 1);
    const std::string rest = firstLf == std::string::npos ? b : b.substr(firstLf + 1);

    if (holdsQConstruct(header) || holdsQConstruct(rest) || contains(header, "TCPIP")) {
        return drop();
    }

    std::string info = rest;
    const auto infoLf = rest.find('\n');
    if (infoLf != std::string::npos) {
        // The line ends in CR LF; a line ending in a bare LF does not have the form.
        if (infoLf == 0)
            return drop();
        info = rest.substr(0, infoLf - 1);
    }

    result.statusText = b;
    result.showStatus = true;

    const auto sourceEnd = b.find('>');
    if (sourceEnd == std::string::npos)
        return drop();
    std::string source = b.substr(0, sourceEnd);
    const auto blank = source.find(' ');
    if (blank != std::string::npos)
        source.erase(0, blank + 1);
    source = toUpperAscii(source);
    if (!source.empty() && source.back() == '*')
        source.pop_back();

    // Destination and via path: after ">" up to the blank before "Port=". Without that
    // blank they run to the line end, which is not part of them.
    const auto headerGt = header.find('>');
    std::string d = headerGt == std::string::npos ? header : header.substr(headerGt + 1);
    const auto dBlank = d.find(' ');
    if (dBlank != std::string::npos) {
        d.erase(dBlank);
    } else {
        while (!d.empty() && (d.back() == '\n' || d.back() == '\r'))
            d.pop_back();
    }
    const auto comma = d.find(',');
    const std::string path = comma == std::string::npos ? d : d.substr(comma + 1);

    text2_.clear();
    MonitoredPacket packet;
    packet.header = header;
    packet.source = std::move(source);
    packet.path = path;
    packet.info = std::move(info);
    packet.monitorText = header;
    result.packet = std::move(packet);
    return result;
}

bool uiddeOnMonitoredPort(std::string_view header, std::int16_t monOnPort) {
    if (monOnPort == -1)
        return true;
    const std::string field = "Port=" + std::to_string(monOnPort);
    for (std::size_t at = header.find(field); at != std::string_view::npos;
         at = header.find(field, at + 1)) {
        const std::size_t after = at + field.size();
        if (after == header.size() || header[after] < '0' || header[after] > '9')
            return true;
    }
    return false;
}

}  // namespace bremora
