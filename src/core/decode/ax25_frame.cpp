#include "core/decode/ax25_frame.h"

#include <bit>

#include "core/util/little_endian.h"

namespace bremora {

namespace {

constexpr std::size_t kAddressBytes = 7;
constexpr std::size_t kMaxAddresses = 2 + kAx25MaxDigipeaters;

constexpr std::uint64_t kSixBytes = 0x0000FFFFFFFFFFFFULL;
constexpr std::uint64_t kLowBits = 0x0000010101010101ULL;
constexpr std::uint64_t kHighBits = 0x0000808080808080ULL;
constexpr std::uint64_t kSevenBits = 0x00007F7F7F7F7F7FULL;

// Of six 7-bit characters, the high bit of each that lies in lo..hi.
std::uint64_t inRange(std::uint64_t chars, unsigned lo, unsigned hi) {
    const std::uint64_t atLeast = (chars | kHighBits) - kLowBits * lo;
    const std::uint64_t atMost = (kHighBits | kLowBits * hi) - chars;
    return atLeast & atMost & kHighBits;
}

// One 7-byte address at `bytes`, with at least one byte after it: six characters shifted
// left one bit, blank-padded, then the SSID byte (H or C bit, two reserved bits, SSID,
// end-of-address bit). The six characters are read together, as every heard frame
// carries several addresses: capitals and digits, then only blanks.
bool decodeAddress(const char* bytes, Ax25Address& address) {
    const std::uint64_t word = loadLittleEndian<std::uint64_t>(bytes);
    if ((word & kLowBits) != 0)
        return false;
    const std::uint64_t chars = (word & kSixBytes) >> 1;
    // A byte that is no blank has its high bit set: no carry crosses between bytes.
    const std::uint64_t blankless = chars ^ (kLowBits * ' ');
    const std::uint64_t notBlank = ((blankless + kSevenBits) | blankless) & kHighBits;
    const std::uint64_t blanks = ~notBlank & kHighBits;
    const int length = blanks == 0 ? 6 : std::countr_zero(blanks) / 8;
    // Only blanks after the callsign, and a callsign of capitals and digits.
    const std::uint64_t callBytes = (std::uint64_t{1} << (8 * length)) - 1;
    if (blanks != (kHighBits & ~callBytes))
        return false;
    const std::uint64_t callChars = inRange(chars, 'A', 'Z') | inRange(chars, '0', '9');
    if ((callChars & callBytes) != (kHighBits & callBytes) || length == 0)
        return false;
    for (int i = 0; i < 6; ++i)
        address.call[static_cast<std::size_t>(i)] = static_cast<char>(chars >> (8 * i));
    address.callLength = static_cast<std::uint8_t>(length);
    const auto ssidByte = static_cast<unsigned char>(bytes[6]);
    address.ssid = static_cast<std::uint8_t>((ssidByte >> 1) & 0x0F);
    address.hBit = (ssidByte & 0x80) != 0;
    return true;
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
    // The control byte follows the last address: each address can be read eight bytes
    // at a time.
    const char* field = bytes.data();
    bool sound = decodeAddress(field, frame.destination) &&
                 decodeAddress(field + kAddressBytes, frame.source);
    for (std::size_t i = 0; sound && i < frame.digipeaterCount; ++i)
        sound = decodeAddress(field + (i + 2) * kAddressBytes, frame.digipeaters[i]);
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
