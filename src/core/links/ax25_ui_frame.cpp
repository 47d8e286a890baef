/*
 * Builds an AX.25 UI frame byte by byte. The path is split into at most 8 digipeater entries. Then
 * destination, source and each digipeater are encoded as 7-byte address fields, followed by the
 * control byte, the PID byte and the information. If any address fails its checks, the bytes are
 * cleared and the error names that field.
 */
#include "core/links/ax25_ui_frame.h"

#include <cstdint>

namespace bremora {

namespace {

constexpr std::size_t kMaxDigipeaters = 8;

bool appendAddress(std::string& bytes, std::string_view address, std::uint8_t topBits, bool last) {
    const auto dash = address.find('-');
    const std::string_view call = address.substr(0, dash);
    // The call before '-' must be 1 to 6 characters. An SSID must be one or two digits worth 0-15,
    // so "N0CALL-16" is refused, while "N0CALL" gets SSID 0.
    if (call.empty() || call.size() > 6)
        return false;
    unsigned ssid = 0;
    if (dash != std::string_view::npos) {
        const std::string_view digits = address.substr(dash + 1);
        if (digits.empty() || digits.size() > 2)
            return false;
        for (const char c : digits) {
            if (c < '0' || c > '9')
                return false;
            ssid = ssid * 10 + static_cast<unsigned>(c - '0');
        }
        if (ssid > 15)
            return false;
    }
    // Each character is shifted left one bit, and the call is padded with blanks to six: "AB"
    // gives 'A'<<1, 'B'<<1, then four 0x40 bytes.
    for (std::size_t i = 0; i < 6; ++i) {
        const char c = i < call.size() ? call[i] : ' ';
        if (i < call.size() && !((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
        bytes.push_back(static_cast<char>(static_cast<unsigned char>(c) << 1));
    }
    // The seventh byte holds the caller's top bits, the SSID in bits 1-4, and bit 0 set only on
    // the last address, which ends the address field. SSID 5 with 0x60, not last, gives 0x6A.
    bytes.push_back(static_cast<char>(topBits | (ssid << 1) | (last ? 1U : 0U)));
    return true;
}

}  // namespace

Ax25UiFrameBuild buildAx25UiFrame(std::string_view source, std::string_view destination,
                                  std::string_view path, std::string_view info) {
    Ax25UiFrameBuild build;
    std::string_view digipeaters[kMaxDigipeaters];
    std::size_t count = 0;
    for (std::string_view rest = path; !rest.empty();) {
        const auto comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        // Empty entries, as in "WIDE1-1,,WIDE2-1" or after a trailing comma, are skipped and do
        // not count toward the 8.
        if (entry.empty())
            continue;
        if (count == kMaxDigipeaters) {
            build.error = "Beacon not sent: UNPROTO names more than 8 digipeaters";
            return build;
        }
        digipeaters[count++] = entry;
    }
    // The command form of AX.25 2.0: C bit set in the destination, clear in the source.
    std::string& bytes = build.bytes;
    const auto refuse = [&build](std::string_view what, std::string_view address) {
        build.bytes.clear();
        build.error = "Beacon not sent: " + std::string(what) + " \"" + std::string(address) +
                      "\" is no AX.25 callsign";
        return build;
    };
    if (!appendAddress(bytes, destination, 0xE0, false))
        return refuse("destination", destination);
    // The source ends the address field only when no digipeater follows it.
    if (!appendAddress(bytes, source, 0x60, count == 0))
        return refuse("CALLSIGN", source);
    for (std::size_t i = 0; i < count; ++i) {
        if (!appendAddress(bytes, digipeaters[i], 0x60, i + 1 == count))
            return refuse("UNPROTO entry", digipeaters[i]);
    }
    bytes.push_back('\x03');  // UI
    bytes.push_back('\xF0');  // no layer 3
    bytes.append(info);
    return build;
}

}  // namespace bremora
