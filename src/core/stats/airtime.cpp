#include "core/stats/airtime.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "core/util/little_endian.h"

namespace bremora {

namespace {

constexpr int kFlagBits = 2 * 8;
constexpr std::uint8_t kControlUi = 0x03;
constexpr std::uint8_t kPidNoLayer3 = 0xF0;
// HDLC inserts a 0 after five 1s in a row: random data gets one in 2^6 - 2 bits.
constexpr double kRandomStuffingRate = 1.0 / 62.0;

// Bit stuffing of one byte, sent least significant bit first, after `run` ones in a row
// (0..4): the bits it inserts (high bits) and the ones in a row it leaves (low 3 bits).
constexpr std::uint8_t stuffingStep(unsigned byte, unsigned run) {
    unsigned inserted = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (((byte >> bit) & 1) == 0) {
            run = 0;
        } else if (++run == 5) {
            ++inserted;
            run = 0;
        }
    }
    return static_cast<std::uint8_t>(inserted << 3 | run);
}

// CRC-16/X.25 by eight tables: table k advances the CRC over a byte followed by k zero
// bytes, so eight bytes take eight independent look-ups.
//
// An address field's bytes each start with a zero bit, but for the last address's SSID
// byte, so no run of ones crosses between them and each byte of one gets at most one
// stuffed bit. `address[k][byte]` holds, for the byte at place k of the field, its share
// of the CRC over the seven bytes (low 16 bits) and bit 16 + k set when it gets a stuffed
// bit: a field's entries XORed give both at once.
struct Tables {
    std::uint8_t stuffing[5 * 256];  // [run * 256 + byte]
    std::uint8_t marksSet[128];      // how many of seven bits are set
    std::uint16_t crc[8][256];
    std::uint32_t address[7][256];
};

constexpr Tables makeTables() {
    Tables tables{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (unsigned run = 0; run < 5; ++run)
            tables.stuffing[run * 256 + byte] = stuffingStep(byte, run);
        unsigned crc = byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0x8408 : crc >> 1;
        tables.crc[0][byte] = static_cast<std::uint16_t>(crc);
    }
    for (unsigned byte = 0; byte < 256; ++byte) {
        for (int k = 1; k < 8; ++k) {
            const unsigned before = tables.crc[k - 1][byte];
            tables.crc[k][byte] =
                static_cast<std::uint16_t>((before >> 8) ^ tables.crc[0][before & 0xFF]);
        }
    }
    for (unsigned marks = 0; marks < 128; ++marks)
        tables.marksSet[marks] = static_cast<std::uint8_t>(std::popcount(marks));
    for (unsigned k = 0; k < 7; ++k) {
        for (unsigned byte = 0; byte < 256; ++byte) {
            const unsigned stuffed = stuffingStep(byte, 0) >> 3;
            tables.address[k][byte] = tables.crc[6 - k][byte] | (stuffed != 0 ? 1u << (16 + k) : 0);
        }
    }
    return tables;
}

constexpr Tables kTables = makeTables();

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
constexpr std::uint64_t kTopBits = 0x8080808080808080ULL;

// The frame's bytes between the flags, sent least significant bit first: counts them,
// the bits that stuffing inserts, and the FCS (CRC-16/X.25) over them. Kept as a local
// value, so that its state stays in registers.
class FrameBytes {
  public:
    void addByte(std::uint8_t byte) {
        ++bytes_;
        crc_ = static_cast<std::uint16_t>((crc_ >> 8) ^ kTables.crc[0][(crc_ ^ byte) & 0xFF]);
        stuff(byte);
    }
    // One 7-byte address field given by its entries of the address tables XORed; for the
    // last address also its sixth byte and SSID byte, as the SSID byte's run of ones goes
    // on into control. The CRC coming in enters through the first two bytes' tables.
    void addAddressField(std::uint32_t entries, bool last, std::uint8_t sixth, std::uint8_t ssid) {
        bytes_ += 7;
        const auto& t = kTables.crc;
        crc_ = static_cast<std::uint16_t>(entries ^ t[6][crc_ & 0xFF] ^ t[5][crc_ >> 8]);
        if (!last) {
            stuffedBits_ += kTables.marksSet[(entries >> 16) & 0x7F];
            return;
        }
        // The first five bytes by their marks; the sixth starts with a zero bit, so no run
        // comes into it.
        stuffedBits_ += kTables.marksSet[(entries >> 16) & 0x1F];
        onesInRow_ = 0;
        stuff(sixth);
        stuff(ssid);
    }
    // Inlined where it is called, so that the counts stay in registers across the words.
    [[gnu::always_inline]] void add(const std::uint8_t* bytes, std::size_t count) {
        for (; count >= 8; bytes += 8, count -= 8)
            addWord(loadLittleEndian<std::uint64_t>(bytes), bytes);
        for (; count > 0; --count)
            addByte(*bytes++);
    }
    [[gnu::always_inline]] void add(std::string_view text) {
        add(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
    void addFcs() {
        const auto fcs = static_cast<std::uint16_t>(crc_ ^ 0xFFFF);
        addByte(static_cast<std::uint8_t>(fcs & 0xFF));
        addByte(static_cast<std::uint8_t>(fcs >> 8));
    }
    std::size_t bytes() const { return bytes_; }
    int stuffedBits() const { return stuffedBits_; }

  private:
    void stuff(std::uint8_t byte) {
        const std::uint8_t step = kTables.stuffing[onesInRow_ * 256u + byte];
        stuffedBits_ += step >> 3;
        onesInRow_ = step & 7u;
    }

    void addWord(std::uint64_t word, const std::uint8_t* bytes) {
        bytes_ += 8;
        const auto& t = kTables.crc;
        const std::uint64_t x = word ^ crc_;
        crc_ = static_cast<std::uint16_t>(t[7][x & 0xFF] ^ t[6][(x >> 8) & 0xFF] ^
                                          t[5][(x >> 16) & 0xFF] ^ t[4][(x >> 24) & 0xFF] ^
                                          t[3][(x >> 32) & 0xFF] ^ t[2][(x >> 40) & 0xFF] ^
                                          t[1][(x >> 48) & 0xFF] ^ t[0][x >> 56]);
        addStuffing(word, bytes);
    }

    // Eight bytes at once, in the two forms most of a frame takes, each with no run
    // crossing between its bytes. Plain text: no byte carries a one in its last bit sent
    // and no run comes in; a byte gets one stuffed bit exactly when five of its bits in a
    // row are ones, starting at one of its first three bits. An address field: every byte
    // starts with a zero bit, which ends the run coming in; a byte gets one stuffed bit
    // when five ones in a row start at its second to fourth bit, and its last byte's run
    // goes on. Otherwise as the 64 bits they are sent in: a run of five to nine ones gets
    // one stuffed bit, the run coming in joins the first run, and the last run goes on
    // into the next bytes. A run of ten or more, rare on the air, goes byte by byte.
    void addStuffing(std::uint64_t word, const std::uint8_t* bytes) {
        const std::uint64_t five = word & (word >> 1) & (word >> 2) & (word >> 3) & (word >> 4);
        const std::uint64_t starts = five | (five >> 1) | (five >> 2);
        if (onesInRow_ == 0 && (word & kTopBits) == 0) {
            stuffedBits_ += bytesMarked(starts & kEveryByte);
            return;
        }
        if ((word & kEveryByte) == 0) {
            stuffedBits_ += bytesMarked((starts >> 1) & kEveryByte);
            onesInRow_ = kTables.stuffing[word >> 56] & 7u;
            return;
        }
        const int head = std::countr_one(word);
        if (head < 64) {
            const std::uint64_t rest = word & (~0ULL << head);
            const std::uint64_t restFive =
                rest & (rest >> 1) & (rest >> 2) & (rest >> 3) & (rest >> 4);
            if ((restFive & (restFive >> 5)) == 0) {
                stuffedBits_ += static_cast<int>(onesInRow_ + static_cast<unsigned>(head)) / 5 +
                                std::popcount(restFive & ~(rest << 1));
                onesInRow_ = static_cast<unsigned>(std::countl_one(rest)) % 5;
                return;
            }
        }
        for (int i = 0; i < 8; ++i)
            stuff(bytes[i]);
    }

    // How many bytes of `marks` are 1, each being 0 or 1: their sum gathers in the top
    // byte of the product, a multiply rather than a count of bits, which this build's
    // target has no instruction for.
    static int bytesMarked(std::uint64_t marks) {
        return static_cast<int>((marks * kEveryByte) >> 56);
    }

    std::size_t bytes_ = 0;
    int stuffedBits_ = 0;
    unsigned onesInRow_ = 0;
    std::uint16_t crc_ = 0xFFFF;
};

// The first eight characters of `text` (fewer: zero bytes after them), the first in the
// low bits; read in at most two loads, never past the text's end.
std::uint64_t firstEight(const char* text, std::size_t size) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text);
    if (size >= 8)
        return loadLittleEndian<std::uint64_t>(bytes);
    if (size >= 4) {
        // Two overlapping reads: the bytes they share are the same.
        return loadLittleEndian<std::uint32_t>(bytes) |
               std::uint64_t{loadLittleEndian<std::uint32_t>(bytes + size - 4)} << (8 * (size - 4));
    }
    if (size == 0)
        return 0;
    return bytes[0] | std::uint64_t{bytes[size / 2]} << (8 * (size / 2)) |
           std::uint64_t{bytes[size - 1]} << (8 * (size - 1));
}

// The high bit of each byte of `word` that is zero: exact, as no carry crosses a byte.
constexpr std::uint64_t zeroBytes(std::uint64_t word) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((word & kLow7) + kLow7) | word) & kTopBits;
}

// The 7-byte address field of "CALL-SSID", with the "*" of a repeated digipeater: the
// callsign's characters shifted left and padded with blanks, then the SSID byte. The
// callsign ends at the first "-" and is cut after 6 characters; its six bytes are made
// at once from the text's first eight. Inlined where it is called, so that the frame's
// counts stay in registers between addresses.
[[gnu::always_inline]] inline void addAddress(FrameBytes& frame, std::string_view address,
                                              std::uint8_t ssidBits, bool last) {
    constexpr std::uint64_t kSixBlanks = 0x202020202020ULL;
    constexpr std::uint64_t kShiftedBytes = 0xFEFEFEFEFEFEULL;
    const char* text = address.data();
    std::size_t size = address.size();
    const bool repeated = size > 0 && text[size - 1] == '*';
    if (repeated)
        --size;
    const std::uint64_t word = firstEight(text, size);
    const std::uint64_t dashes = zeroBytes(word ^ (kEveryByte * '-'));
    const std::size_t firstDash =
        dashes != 0 ? static_cast<std::size_t>(std::countr_zero(dashes)) / 8 : 8;
    const std::size_t callLength = std::min({firstDash, size, std::size_t{6}});
    const std::uint64_t callBytes = (std::uint64_t{1} << (8 * callLength)) - 1;
    const std::uint64_t shifted =
        (((word & callBytes) | (kSixBlanks & ~callBytes)) << 1) & kShiftedBytes;
    const auto& entry = kTables.address;
    std::uint32_t entries = 0;
    for (unsigned k = 0; k < 6; ++k)
        entries ^= entry[k][(shifted >> (8 * k)) & 0xFF];
    const auto sixth = static_cast<std::uint8_t>(shifted >> 40);

    // A callsign longer than eight characters has its "-" further on.
    std::size_t i = std::min(firstDash, size);
    while (i < size && text[i] != '-')
        ++i;
    int ssid = 0;
    for (++i; i < size && text[i] >= '0' && text[i] <= '9'; ++i) {
        ssid = ssid * 10 + (text[i] - '0');
        if (ssid > 15) {
            ssid = 0;
            break;
        }
    }
    std::uint8_t ssidByte = static_cast<std::uint8_t>(ssidBits | (ssid << 1));
    if (repeated)
        ssidByte |= 0x80;
    if (last)
        ssidByte |= 0x01;
    entries ^= entry[6][ssidByte];
    frame.addAddressField(entries, last, sixth, ssidByte);
}

}  // namespace

double frameBits(const HeardFrame& frame) {
    FrameBytes bytes;
    // Empty entries of the digipeater list ("A,,B", a trailing comma) are no addresses;
    // the last address ends where the list's last entry does.
    const std::string_view list = frame.digipeaters;
    std::size_t listEnd = list.size();
    while (listEnd > 0 && list[listEnd - 1] == ',')
        --listEnd;
    // The command form of AX.25 2.0: C bit set in the destination, clear in the source.
    addAddress(bytes, frame.destination, 0xE0, false);
    addAddress(bytes, frame.source, 0x60, listEnd == 0);
    const std::string_view entries = list.substr(0, listEnd);
    for (std::size_t entry = 0; entry < listEnd;) {
        const std::size_t end = std::min(entries.find(',', entry), listEnd);
        if (end > entry)
            addAddress(bytes, entries.substr(entry, end - entry), 0x60, end == listEnd);
        entry = end + 1;
    }
    bytes.addByte(kControlUi);
    bytes.addByte(kPidNoLayer3);
    bytes.add(frame.info);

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

double frameAirtimeSeconds(const HeardFrame& frame, int bitsPerSecond) {
    if (bitsPerSecond <= 0)
        return 0.0;
    return (frame.bits > 0.0 ? frame.bits : frameBits(frame)) / bitsPerSecond;
}

double rawFrameBits(std::string_view frameBytes) {
    FrameBytes bytes;
    bytes.add(frameBytes);
    bytes.addFcs();
    return kFlagBits + 8.0 * static_cast<double>(bytes.bytes()) + bytes.stuffedBits();
}

double rawFrameAirtimeSeconds(std::string_view frameBytes, int bitsPerSecond) {
    if (bitsPerSecond <= 0)
        return 0.0;
    return rawFrameBits(frameBytes) / bitsPerSecond;
}

}  // namespace bremora
