/*
 * Helpers for byte strings in which blanks are spaces only; lastOfSearched goes through the text
 * eight bytes at a time, while the others walk the text or use the standard searches.
 */
#include "core/util/text.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace bremora {

std::string trimBlanks(std::string_view text) {
    return std::string(trimBlanksView(text));
}

std::size_t lastOfSearched(std::string_view text, char c) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t wanted = static_cast<unsigned char>(c) * 0x0101010101010101ULL;
    std::size_t end = text.size();
    // Each step copies the eight bytes that end at `end`, so the text needs no alignment; the
    // first size % 8 bytes are left to the loop below, highest first.
    for (; end >= 8; end -= 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + end - 8, sizeof word);
        const std::uint64_t x = word ^ wanted;
        // The top bit of each byte that is zero, exactly.
        const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
        if (zero != 0) {
            // The match nearest the end is wanted: on a little-endian machine the highest address
            // holds the most significant byte, hence the highest set bit; on a big-endian machine
            // it holds the least significant byte.
            const int bit = std::endian::native == std::endian::little ? 63 - std::countl_zero(zero)
                                                                       : std::countr_zero(zero);
            const std::size_t byte = std::endian::native == std::endian::little
                                         ? static_cast<std::size_t>(bit) / 8
                                         : 7 - static_cast<std::size_t>(bit) / 8;
            return end - 8 + byte;
        }
    }
    while (end > 0) {
        --end;
        if (text[end] == c)
            return end;
    }
    return std::string_view::npos;
}

std::string trimLeadingBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first));
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at every position without moving pos, so the text comes back
    // as it is; matches are replaced left to right without overlap, so "aaa" with "aa" to "b"
    // gives "ba".
    if (from.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        const auto hit = text.find(from, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string toUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string padRight(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isUpperLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

bool holdsNotLatin1(std::string_view text) {
    return text.find(kNotLatin1) != std::string_view::npos;
}

}  // namespace bremora
