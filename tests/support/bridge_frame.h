#pragma once
#include <cstdint>
#include <string>

namespace bremora::testing {

// One message of the UI-View32 bridge as it travels: a 32-bit big-endian length
// (kind byte and body), the kind byte, the body.
inline std::string bridgeFrameBytes(char kind, const std::string& body) {
    const auto length = static_cast<std::uint32_t>(body.size() + 1);
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>(length >> shift & 0xFF));
    return bytes + kind + body;
}

}  // namespace bremora::testing
