#pragma once
#include <cstdint>
#include <string>

namespace bremora::testing {

// One frame as the packet engine sends it: the 36-byte header (port in byte 0, kind in
// byte 4, the data length little-endian from byte 28), then the data.
inline std::string agwFrameBytes(char kind, const std::string& data, std::uint8_t port = 0) {
    std::string header(36, '\0');
    header[0] = static_cast<char>(port);
    header[4] = kind;
    const auto length = static_cast<std::uint32_t>(data.size());
    for (int i = 0; i < 4; ++i)
        header[28 + i] = static_cast<char>(length >> (8 * i) & 0xFF);
    return header + data;
}

}  // namespace bremora::testing
