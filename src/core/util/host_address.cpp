/*
 * Turns the classic shorthand IPv4 forms into a dotted quad and reads a TCP port from text.
 * normaliseHostAddress splits the trimmed text at dots, reads each piece with parsePart, packs the
 * pieces into one 32-bit address and prints its four bytes; at any doubt it returns the text as it
 * came, blanks included, so a host name passes through untouched.
 */
#include "core/util/host_address.h"

#include <cstdint>
#include <vector>

#include "core/util/text.h"

namespace bremora {

namespace {

// One part of a classic address: decimal, octal with a leading 0, or hex with 0x.
std::optional<std::uint64_t> parsePart(std::string_view part) {
    // Twelve characters at most keep the value within 64 bits in every base: twelve decimal digits
    // stay below 2^40, and "0x" with ten hex digits is 40 bits.
    if (part.empty() || part.size() > 12)
        return std::nullopt;
    int base = 10;
    if (part.size() > 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
        base = 16;
        part.remove_prefix(2);
    } else if (part.size() > 1 && part[0] == '0') {
        base = 8;
        part.remove_prefix(1);
    }
    std::uint64_t value = 0;
    for (char c : part) {
        const int digit = hexDigitValue(c);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    }
    return value;
}

}  // namespace

std::string normaliseHostAddress(std::string_view host) {
    const std::string trimmed = trimBlanks(host);
    std::vector<std::uint64_t> parts;
    std::size_t start = 0;
    for (;;) {
        const auto dot = trimmed.find('.', start);
        const auto part = parsePart(std::string_view(trimmed).substr(
            start, dot == std::string::npos ? std::string::npos : dot - start));
        if (!part)
            return std::string(host);
        parts.push_back(*part);
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    if (parts.size() > 4)
        return std::string(host);
    // All parts but the last are single bytes; the last fills the bytes that remain.
    std::uint64_t address = 0;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (parts[i] > 255)
            return std::string(host);
        address |= parts[i] << (8 * (3 - i));
    }
    const std::size_t lastBytes = 4 - (parts.size() - 1);
    if (parts.back() >= (std::uint64_t{1} << (8 * lastBytes)))
        return std::string(host);
    address |= parts.back();
    return std::to_string(address >> 24 & 255) + "." + std::to_string(address >> 16 & 255) + "." +
           std::to_string(address >> 8 & 255) + "." + std::to_string(address & 255);
}

std::optional<unsigned> parseTcpPort(std::string_view text) {
    const std::string trimmed = trimBlanks(text);
    // Five characters at most keep the sum below 100000, far from overflow; leading zeros pass,
    // "00080" being 80.
    if (trimmed.empty() || trimmed.size() > 5)
        return std::nullopt;
    unsigned value = 0;
    for (char c : trimmed) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535)
        return std::nullopt;
    return value;
}

}  // namespace bremora
