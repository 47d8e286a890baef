#include "core/stats/airtime.h"

#include <cstdint>

namespace bremora {

namespace {

constexpr int kFlagBits = 2 * 8;
constexpr std::uint8_t kControlUi = 0x03;
constexpr std::uint8_t kPidNoLayer3 = 0xF0;
// HDLC inserts a 0 after five 1s in a row: random data gets one in 2^6 - 2 bits.
constexpr double kRandomStuffingRate = 1.0 / 62.0;

// Bit stuffing of one byte after `run` ones in a row (0..4): the bits it inserts and the
// ones in a row it leaves.
struct StuffingStep {
    std::uint8_t inserted = 0;
    std::uint8_t runAfter = 0;
};

constexpr StuffingStep stuffingStep(unsigned byte, unsigned run) {
    StuffingStep step;
    for (int bit = 0; bit < 8; ++bit) {
        if (((byte >> bit) & 1) == 0) {
            run = 0;
        } else if (++run == 5) {
            ++step.inserted;
            run = 0;
        }
    }
    step.runAfter = static_cast<std::uint8_t>(run);
    return step;
}

struct Tables {
    StuffingStep stuffing[5][256];
    std::uint16_t crc[256];
};

constexpr Tables makeTables() {
    Tables tables{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned run = 0; run < 5; ++run)
            tables.stuffing[run][byte] = stuffingStep(byte, run);
        unsigned crc = byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0x8408 : crc >> 1;
        tables.crc[byte] = static_cast<std::uint16_t>(crc);
    }
    return tables;
}

constexpr Tables kTables = makeTables();

// The frame's bytes between the flags, sent least significant bit first: counts them,
// the bits that stuffing inserts, and the FCS (CRC-16/X.25) over them.
class FrameBytes {
  public:
    void add(std::uint8_t byte) {
        ++bytes_;
        crc_ = static_cast<std::uint16_t>((crc_ >> 8) ^ kTables.crc[(crc_ ^ byte) & 0xFF]);
        const StuffingStep& step = kTables.stuffing[onesInRow_][byte];
        stuffedBits_ += step.inserted;
        onesInRow_ = step.runAfter;
    }
    void addFcs() {
        const auto fcs = static_cast<std::uint16_t>(crc_ ^ 0xFFFF);
        add(static_cast<std::uint8_t>(fcs & 0xFF));
        add(static_cast<std::uint8_t>(fcs >> 8));
    }
    std::size_t bytes() const { return bytes_; }
    int stuffedBits() const { return stuffedBits_; }

  private:
    std::size_t bytes_ = 0;
    int stuffedBits_ = 0;
    std::uint8_t onesInRow_ = 0;
    std::uint16_t crc_ = 0xFFFF;
};

// The 7-byte address field of "CALL-SSID", with the "*" of a repeated digipeater: the
// callsign's characters shifted left and padded with blanks, then the SSID byte.
void addAddress(FrameBytes& frame, std::string_view address, std::uint8_t ssidBits, bool last) {
    bool repeated = false;
    if (!address.empty() && address.back() == '*') {
        repeated = true;
        address.remove_suffix(1);
    }
    const auto dash = address.find('-');
    const std::string_view call = address.substr(0, dash);
    int ssid = 0;
    if (dash != std::string_view::npos) {
        for (const char c : address.substr(dash + 1)) {
            if (c < '0' || c > '9')
                break;
            ssid = ssid * 10 + (c - '0');
            if (ssid > 15)
                break;
        }
        if (ssid > 15)
            ssid = 0;
    }
    for (std::size_t i = 0; i < 6; ++i) {
        const auto c = static_cast<std::uint8_t>(i < call.size() ? call[i] : ' ');
        frame.add(static_cast<std::uint8_t>(c << 1));
    }
    std::uint8_t ssidByte = static_cast<std::uint8_t>(ssidBits | (ssid << 1));
    if (repeated)
        ssidByte |= 0x80;
    if (last)
        ssidByte |= 0x01;
    frame.add(ssidByte);
}

}  // namespace

double frameBits(const Ax25FrameText& frame) {
    FrameBytes bytes;
    // Empty entries of the digipeater list ("A,,B", a trailing comma) are no addresses.
    const auto noneAfter = [](std::string_view list) {
        return list.find_first_not_of(',') == std::string_view::npos;
    };
    // The command form of AX.25 2.0: C bit set in the destination, clear in the source.
    addAddress(bytes, frame.destination, 0xE0, false);
    addAddress(bytes, frame.source, 0x60, noneAfter(frame.digipeaters));
    std::string_view rest = frame.digipeaters;
    while (!noneAfter(rest)) {
        const auto comma = rest.find(',');
        const std::string_view digipeater = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (!digipeater.empty())
            addAddress(bytes, digipeater, 0x60, noneAfter(rest));
    }
    bytes.add(kControlUi);
    bytes.add(kPidNoLayer3);
    for (const char c : frame.info)
        bytes.add(static_cast<std::uint8_t>(c));

    const std::size_t unknownInfo =
        frame.infoLength > frame.info.size() ? frame.infoLength - frame.info.size() : 0;
    if (unknownInfo == 0) {
        bytes.addFcs();
        return kFlagBits + 8.0 * static_cast<double>(bytes.bytes()) + bytes.stuffedBits();
    }
    const double unknownBits = 8.0 * static_cast<double>(unknownInfo + 2);
    return kFlagBits + 8.0 * static_cast<double>(bytes.bytes()) + unknownBits +
           bytes.stuffedBits() + unknownBits * kRandomStuffingRate;
}

double frameAirtimeSeconds(const Ax25FrameText& frame, int bitsPerSecond) {
    if (bitsPerSecond <= 0)
        return 0.0;
    return frameBits(frame) / bitsPerSecond;
}

double rawFrameBits(std::string_view frameBytes) {
    FrameBytes bytes;
    for (const char c : frameBytes)
        bytes.add(static_cast<std::uint8_t>(c));
    bytes.addFcs();
    return kFlagBits + 8.0 * static_cast<double>(bytes.bytes()) + bytes.stuffedBits();
}

double rawFrameAirtimeSeconds(std::string_view frameBytes, int bitsPerSecond) {
    if (bitsPerSecond <= 0)
        return 0.0;
    return rawFrameBits(frameBytes) / bitsPerSecond;
}

}  // namespace bremora
