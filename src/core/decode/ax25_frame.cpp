#include "core/decode/ax25_frame.h"

namespace bremora {

namespace {

constexpr std::size_t kAddressBytes = 7;
constexpr std::size_t kMaxAddresses = 2 + kAx25MaxDigipeaters;

bool isCallCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// One 7-byte address: six characters shifted left one bit, blank-padded, then the SSID
// byte (H or C bit, two reserved bits, SSID, end-of-address bit).
bool decodeAddress(std::string_view bytes, Ax25Address& address) {
    address.callLength = 0;
    bool padding = false;
    for (std::size_t i = 0; i < 6; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if ((byte & 0x01) != 0)
            return false;
        const char c = static_cast<char>(byte >> 1);
        if (c == ' ') {
            padding = true;
            continue;
        }
        if (padding || !isCallCharacter(c))
            return false;
        address.call[address.callLength++] = c;
    }
    const auto ssidByte = static_cast<unsigned char>(bytes[6]);
    address.ssid = static_cast<std::uint8_t>((ssidByte >> 1) & 0x0F);
    address.hBit = (ssidByte & 0x80) != 0;
    return address.callLength > 0;
}

bool endsAddressField(std::string_view bytes, std::size_t index) {
    return (static_cast<unsigned char>(bytes[index * kAddressBytes + 6]) & 0x01) != 0;
}

}  // namespace

Ax25Error decodeAx25Frame(std::string_view bytes, Ax25Frame& frame) {
    if (bytes.size() < 2 * kAddressBytes + 1)
        return Ax25Error::TooShort;
    std::size_t addresses = 0;
    for (;;) {
        if ((addresses + 1) * kAddressBytes > bytes.size())
            return Ax25Error::NoEndOfAddress;
        if (endsAddressField(bytes, addresses++))
            break;
        if (addresses == kMaxAddresses)
            return Ax25Error::TooManyDigipeaters;
    }
    // The end bit on the destination leaves no room for a source.
    if (addresses < 2 || addresses * kAddressBytes >= bytes.size())
        return Ax25Error::TooShort;

    frame.digipeaterCount = addresses - 2;
    bool sound = decodeAddress(bytes.substr(0, kAddressBytes), frame.destination) &&
                 decodeAddress(bytes.substr(kAddressBytes, kAddressBytes), frame.source);
    for (std::size_t i = 0; sound && i < frame.digipeaterCount; ++i)
        sound = decodeAddress(bytes.substr((i + 2) * kAddressBytes, kAddressBytes),
                              frame.digipeaters[i]);
    if (!sound)
        return Ax25Error::BadCallsign;
    // Only a digipeater's top bit says it has repeated; the others' is the C bit.
    frame.destination.hBit = false;
    frame.source.hBit = false;

    std::size_t at = addresses * kAddressBytes;
    frame.control = static_cast<std::uint8_t>(bytes[at++]);
    frame.pid = 0;
    frame.info = {};
    // I frames (low bit 0) and UI frames carry a PID and an information field.
    if ((frame.control & 0x01) == 0 || frame.isUi()) {
        if (at >= bytes.size())
            return Ax25Error::TooShort;
        frame.pid = static_cast<std::uint8_t>(bytes[at++]);
        frame.info = bytes.substr(at);
    }
    return Ax25Error::None;
}

std::string_view ax25ErrorText(Ax25Error error) {
    switch (error) {
        case Ax25Error::None:
            return "AX.25 frame";
        case Ax25Error::TooShort:
            return "Not an AX.25 frame (too short), dropped";
        case Ax25Error::NoEndOfAddress:
            return "Not an AX.25 frame (no end of address), dropped";
        case Ax25Error::TooManyDigipeaters:
            return "Not an AX.25 frame (more than 8 digipeaters), dropped";
        case Ax25Error::BadCallsign:
            return "Not an AX.25 frame (callsign outside the AX.25 alphabet), dropped";
    }
    return {};
}

}  // namespace bremora
