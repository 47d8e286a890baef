/*
 * Appends numbers and escaped texts to an output string. Numbers go through std::to_chars, which
 * ignores the locale. JSON strings and Prometheus label values are escaped one byte at a time,
 * each by its own rules.
 */
#include "core/status/status_text.h"

#include <charconv>
#include <cmath>

namespace bremora {

namespace {

template <typename T, typename... Format>
void appendChars(std::string& out, T value, Format... format) {
    // 48 characters hold the shortest form of any double and any 64-bit integer.
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    // Only the characters written, up to result.ptr, are appended.
    out.append(buffer, result.ptr);
}

void appendUnicodeEscape(std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0f];
}

}  // namespace

void appendNumber(std::string& out, double value) {
    appendChars(out, value);
}

// Rounds to the nearest millionth and prints in fixed notation: 3.4025000000000003 becomes
// 3402500.0000000003, which rounds to 3402500 and divides back to 3.4025.
void appendMillionths(std::string& out, double value) {
    // Adding 0 turns a rounded -0 into 0.
    appendChars(out, std::round(value * 1e6) / 1e6 + 0.0, std::chars_format::fixed);
}

void appendNumber(std::string& out, std::uint64_t value) {
    appendChars(out, value);
}

void appendNumber(std::string& out, std::int64_t value) {
    appendChars(out, value);
}

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '<':
            case '>':
            case '&':
                appendUnicodeEscape(out, byte);
                break;
            default:
                if (byte < 0x20 || byte >= 0x7f)
                    appendUnicodeEscape(out, byte);
                else
                    out += c;
        }
    }
    out += '"';
}

void appendLabelValue(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            default: {
                const auto byte = static_cast<unsigned char>(c);
                // ASCII passes unchanged, including control characters other than line feed.
                if (byte < 0x80) {
                    out += c;
                } else {
                    // Latin-1 to UTF-8: a byte above 127 is two.
                    out += static_cast<char>(0xc0 | byte >> 6);
                    // The second byte carries the low six bits under the 10 prefix: for 0xE9 the
                    // pair is 0xC3 0xA9.
                    out += static_cast<char>(0x80 | (byte & 0x3f));
                }
            }
        }
    }
}

}  // namespace bremora
