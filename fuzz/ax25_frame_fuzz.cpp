// Raw AX.25 frames as an engine's "K" frames and KISS links bring them: whatever the
// bytes, the decoder either refuses them or yields addresses of the AX.25 alphabet; the
// frame read from them is the one the engine text decoder reads from their monitor text,
// whose path is marked exactly where the H bits are.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/decode/agw_decoder.h"
#include "core/decode/ax25_frame.h"
#include "core/decode/ax25_monitor_text.h"
#include "core/decode/raw_heard_frame.h"
#include "core/stats/airtime.h"

namespace {

bool soundAddress(const bremora::Ax25Address& address) {
    if (address.callLength == 0 || address.callLength > 6 || address.ssid > 15)
        return false;
    for (const char c : address.callsign()) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bremora::Ax25Frame frame;
    if (bremora::decodeAx25Frame(bytes, frame) != bremora::Ax25Error::None)
        return 0;
    if (frame.digipeaterCount > bremora::kAx25MaxDigipeaters || !soundAddress(frame.source) ||
        !soundAddress(frame.destination))
        std::abort();
    std::size_t marks = 0;
    for (std::size_t i = 0; i < frame.digipeaterCount; ++i) {
        if (!soundAddress(frame.digipeaters[i]))
            std::abort();
        marks += frame.digipeaters[i].hBit ? 1 : 0;
    }
    if (!frame.info.empty() &&
        (frame.info.data() < bytes.data() ||
         frame.info.data() + frame.info.size() > bytes.data() + bytes.size()))
        std::abort();
    if (bremora::rawFrameBits(bytes) < 8.0 * static_cast<double>(size + 4))
        std::abort();
    if (!frame.isUi())
        return 0;

    // Port 2: port 1's text is cut to "m N0CALL", where a "Fm " in the field would steer
    // the text decoder's sender.
    constexpr bremora::DateTime kHeard{2026, 12, 13, 12, 0, 30};
    bremora::RawHeardFrame reader;
    bremora::HeardFrame raw;
    const bool read = reader.read(frame, 1, raw);
    std::string text;
    bremora::ax25MonitorText(raw, kHeard, text);
    bremora::HeardFrame heard;
    // Only a third-party packet without its ">" fails, as the engine's own text would.
    const bool decoded = bremora::decodeRXAGW(text, heard);
    if (decoded != read || (!decoded && text.find("\r}") == std::string::npos))
        std::abort();
    std::string rawHeader;
    bremora::ax25MonitorHeader(raw, kHeard, rawHeader);
    if (decoded && (raw.source != heard.source || raw.destination != heard.destination ||
                    raw.digipeaters != heard.digipeaters || raw.info != heard.info ||
                    raw.infoLength != heard.infoLength || raw.sender != heard.sender ||
                    raw.text != heard.text || raw.path != heard.path ||
                    bremora::throughInternet(raw) != bremora::throughInternet(heard) ||
                    rawHeader != heard.header))
        std::abort();
    // The header line carries one "*" per repeated digipeater, and nothing else does.
    const std::string_view header(text.data(), text.find('\r'));
    std::size_t stars = 0;
    for (const char c : header)
        stars += c == '*' ? 1 : 0;
    if (stars != marks)
        std::abort();
    return 0;
}
