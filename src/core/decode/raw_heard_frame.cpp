#include "core/decode/raw_heard_frame.h"

#include <algorithm>

namespace bremora {

namespace {

// The longest information field a monitor header gives as its length.
constexpr std::size_t kLongestInfoField = 4096;

// "N0CALL-1" at `out`; SSID 0 is not written. Returns the end.
char* writeAddress(char* out, const Ax25Address& address) {
    out = std::copy_n(address.call.data(), address.callLength, out);
    if (address.ssid != 0) {
        *out++ = '-';
        if (address.ssid >= 10)
            *out++ = '1';
        *out++ = static_cast<char>('0' + address.ssid % 10);
    }
    return out;
}

}  // namespace

bool RawHeardFrame::read(const Ax25Frame& frame, unsigned port, HeardFrame& heard) {
    char* const start = room_.data();
    char* out = writeAddress(start, frame.source);
    heard.source = {start, static_cast<std::size_t>(out - start)};
    // The sender as a monitor text gives it: followed by its blank.
    *out++ = ' ';
    heard.sender = {start, static_cast<std::size_t>(out - start)};
    char* const destination = out;
    out = writeAddress(out, frame.destination);
    heard.destination = {destination, static_cast<std::size_t>(out - destination)};
    char* const via = out;
    for (std::size_t i = 0; i < frame.digipeaterCount; ++i) {
        if (i != 0)
            *out++ = ',';
        out = writeAddress(out, frame.digipeaters[i]);
        if (frame.digipeaters[i].hBit)
            *out++ = '*';
    }
    heard.digipeaters = {via, static_cast<std::size_t>(out - via)};
    heard.path = heard.digipeaters;
    heard.header = {};
    heard.port = port;
    heard.pid = frame.pid;
    heard.pollFinal = frame.pollFinal();

    // The first line of the information field, up to a line end or a NUL.
    const std::string_view info = frame.info;
    const std::string_view firstLine = info.substr(0, std::min(info.find('\r'), info.find('\0')));
    heard.info = firstLine;
    heard.infoLength = std::min(info.size(), kLongestInfoField);
    heard.infoField = info;
    heard.monitorText = {};
    heard.text = firstLine;

    // A third-party packet: "}" opens a line of the field. Its sender is the one counted
    // and its information field the enclosed one's.
    std::size_t enclosed = std::string_view::npos;
    if (info.starts_with('}')) {
        enclosed = 0;
    } else if (firstLine.size() < info.size()) {
        // No CR stands before the first line's end.
        if (const auto at = info.find("\r}", firstLine.size()); at != std::string_view::npos)
            enclosed = at + 1;
    }
    if (enclosed != std::string_view::npos) {
        const std::size_t senderStart = enclosed + 1;
        const auto senderEnd = info.find('>', senderStart);
        if (senderEnd == std::string_view::npos)
            return false;
        heard.sender = info.substr(senderStart, senderEnd - senderStart);
        if (const auto colon = firstLine.find(':'); colon != std::string_view::npos)
            heard.text.remove_prefix(colon + 1);
    }
    return true;
}

}  // namespace bremora
