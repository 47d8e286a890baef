#pragma once
// AX.25 frames written out byte by byte for the tests, as a TNC hands them over (no
// flags, no FCS), so that the decoder is checked against the layout itself.
#include <cstdint>
#include <string>
#include <vector>

namespace bremora::testing {

struct Ax25TestAddress {
    std::string call;  // up to 6 characters
    int ssid = 0;
    bool hBit = false;  // the H bit of a digipeater, the C bit of the others
};

// Seven bytes: the callsign shifted left and blank-padded, then 0x60 | SSID << 1, the
// top bit and the end-of-address bit as given.
inline std::string ax25AddressBytes(const Ax25TestAddress& address, bool last) {
    std::string bytes;
    for (std::size_t i = 0; i < 6; ++i) {
        const char c = i < address.call.size() ? address.call[i] : ' ';
        bytes.push_back(static_cast<char>(static_cast<unsigned char>(c) << 1));
    }
    unsigned ssidByte = 0x60 | (static_cast<unsigned>(address.ssid) << 1);
    if (address.hBit)
        ssidByte |= 0x80;
    if (last)
        ssidByte |= 0x01;
    bytes.push_back(static_cast<char>(ssidByte));
    return bytes;
}

inline std::string ax25FrameBytes(const Ax25TestAddress& destination, const Ax25TestAddress& source,
                                  const std::vector<Ax25TestAddress>& digipeaters,
                                  std::uint8_t control, std::uint8_t pid, const std::string& info) {
    std::string bytes = ax25AddressBytes(destination, false);
    bytes += ax25AddressBytes(source, digipeaters.empty());
    for (std::size_t i = 0; i < digipeaters.size(); ++i)
        bytes += ax25AddressBytes(digipeaters[i], i + 1 == digipeaters.size());
    bytes.push_back(static_cast<char>(control));
    bytes.push_back(static_cast<char>(pid));
    return bytes + info;
}

// An APRS UI frame to APRS (C bit set) from `source`.
inline std::string ax25UiBytes(const Ax25TestAddress& source,
                               const std::vector<Ax25TestAddress>& digipeaters,
                               const std::string& info) {
    return ax25FrameBytes({"APRS", 0, true}, source, digipeaters, 0x03, 0xF0, info);
}

}  // namespace bremora::testing
