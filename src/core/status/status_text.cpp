#include "core/status/status_text.h"

#include <charconv>

namespace bremora {

namespace {

template <typename T>
void appendChars(std::string& out, T value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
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
            default:
                out += c;
        }
    }
}

}  // namespace bremora
