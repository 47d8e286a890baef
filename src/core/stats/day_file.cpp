/*
 * Writes one day's minute store, with its window bars, as a binary day file and reads it back. The
 * encoder writes a 16-byte header (magic, version, payload length, CRC-32) with zeros for length
 * and checksum, builds the payload, then patches both in. The payload holds the date, the window
 * bars, a count of filled minutes, and then each filled minute with its index. A hop-station text
 * that repeats the previous filled minute's text is written as a one-byte mark, so minutes must be
 * read in order. All integers are little-endian, low byte first.
 */
#include "core/stats/day_file.h"

#include <algorithm>
#include <memory>

#include "core/util/crc32.h"

namespace bremora {

namespace {

constexpr std::string_view kMagic = "BRMDAY";
constexpr std::size_t kHeaderSize = 16;  // magic, version, payload length, CRC-32
// The store's last slot is neither written nor read.
constexpr int kStoredMinutes = static_cast<int>(kMinuteStoreSize) - 1;

// One tag per hop bucket; only kNewText is followed by a length and text.
enum TextKind : std::uint8_t { kNoText = 0, kSameText = 1, kNewText = 2 };

void put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

void putText16(std::string& out, std::string_view text) {
    // Longer texts are cut to fit the 16-bit length: 70000 bytes are written as their first 65535.
    const std::string_view cut = text.substr(0, 0xFFFF);
    put16(out, static_cast<std::uint16_t>(cut.size()));
    out += cut;
}

// Reads the payload front to back; any read past its end leaves it failed for good.
class Cursor {
  public:
    explicit Cursor(std::string_view bytes) : rest_(bytes) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && rest_.empty(); }
    void fail() { ok_ = false; }

    std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)[0]); }
    std::uint16_t u16() {
        const std::string_view b = take(2);
        return static_cast<std::uint16_t>(static_cast<unsigned char>(b[0]) |
                                          static_cast<unsigned char>(b[1]) << 8);
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() {
        const std::string_view b = take(4);
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(b[static_cast<std::size_t>(i)]);
        return value;
    }
    std::string_view bytes(std::size_t count) {
        // Rejects a short payload itself and returns an empty view, as the zero fallback in take
        // only covers the four bytes that the number readers ask for.
        if (count > rest_.size()) {
            ok_ = false;
            return {};
        }
        return take(count);
    }

  private:
    std::string_view take(std::size_t count) {
        static constexpr char kZeros[4] = {};
        if (!ok_ || count > rest_.size()) {
            ok_ = false;
            return std::string_view(kZeros, count);
        }
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return taken;
    }

    std::string_view rest_;
    bool ok_ = true;
};

// Ranges only: 31 February passes.
bool soundDate(int year, int month, int day) {
    return year >= 1970 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool readMinute(Cursor& in, std::uint16_t version, MinuteSlot& slot, const MinuteSlot* previous) {
    slot.packets = in.i16();
    slot.topTotal = in.i16();
    // Files before version 2 lack the busy share, and files before version 3 lack its split; these
    // fields read as 0.
    slot.busyHundredthsPercent = version >= 2 ? in.i16() : std::int16_t{0};
    for (auto& share : slot.busySplitHundredths)
        share = version >= 3 ? in.i16() : std::int16_t{0};
    for (auto& reliability : slot.hopReliability)
        reliability = in.i16();
    slot.topUser.assign(in.bytes(in.u16()));
    for (std::size_t bucket = 0; bucket < kHopBuckets; ++bucket) {
        switch (in.u8()) {
            case kNoText:
                break;
            case kSameText:
                // A same-text mark needs a previous filled minute with text in this bucket, so a
                // mark in the first filled minute makes the file invalid.
                if (previous == nullptr || !previous->hopStations[bucket])
                    return false;
                // The previous minute's pointer is shared, so a text repeated over many minutes is
                // held once.
                slot.hopStations[bucket] = previous->hopStations[bucket];
                break;
            case kNewText: {
                const std::string_view text = in.bytes(in.u32());
                // Empty texts are written as kNoText, so an empty new text cannot come from the
                // encoder.
                if (text.empty())
                    return false;
                slot.hopStations[bucket] = std::make_shared<const std::string>(text);
                break;
            }
            default:
                return false;
        }
    }
    // Set before the read is checked; on failure the whole day is thrown away anyway.
    slot.filled = true;
    return in.ok();
}

}  // namespace

void encodeDayFile(const DateTime& day, const MinuteStore& store, std::int16_t windowMinutes,
                   std::int16_t windowPackets, const WindowBars& windowBars, std::string& out) {
    out.clear();
    out += kMagic;
    put16(out, kDayFileVersion);
    put32(out, 0);  // payload length and checksum, filled in below
    put32(out, 0);

    put16(out, static_cast<std::uint16_t>(day.year));
    out += static_cast<char>(day.month);
    out += static_cast<char>(day.day);
    // Clamped to 0..kWindowLength-1, the range the decoder accepts.
    const auto barCount = static_cast<std::uint8_t>(
        std::clamp<int>(windowMinutes, 0, static_cast<int>(kWindowLength) - 1));
    out += static_cast<char>(barCount);
    // Written unsigned and read back with i16, so negative values keep their value.
    put16(out, static_cast<std::uint16_t>(windowPackets));
    for (std::size_t i = 0; i < barCount; ++i)
        put16(out, static_cast<std::uint16_t>(windowBars[i]));

    std::uint16_t filled = 0;
    for (int m = 0; m < kStoredMinutes; ++m)
        filled = static_cast<std::uint16_t>(filled + (store[m].filled ? 1 : 0));
    // The count goes before the minutes, so the decoder knows how many to read.
    put16(out, filled);

    const MinuteSlot* previous = nullptr;
    for (int m = 0; m < kStoredMinutes; ++m) {
        const MinuteSlot& slot = store[m];
        if (!slot.filled)
            continue;
        // The index lets the decoder put the minute back in its own slot; indexes rise, as the
        // decoder requires.
        put16(out, static_cast<std::uint16_t>(m));
        put16(out, static_cast<std::uint16_t>(slot.packets));
        put16(out, static_cast<std::uint16_t>(slot.topTotal));
        put16(out, static_cast<std::uint16_t>(slot.busyHundredthsPercent));
        for (const std::int16_t share : slot.busySplitHundredths)
            put16(out, static_cast<std::uint16_t>(share));
        for (const std::int16_t reliability : slot.hopReliability)
            put16(out, static_cast<std::uint16_t>(reliability));
        putText16(out, slot.topUser);
        for (std::size_t bucket = 0; bucket < kHopBuckets; ++bucket) {
            const std::string& text = slot.hopStationText(bucket);
            if (text.empty()) {
                out += static_cast<char>(kNoText);
            } else if (previous != nullptr &&
                       (previous->hopStations[bucket] == slot.hopStations[bucket] ||
                        previous->hopStationText(bucket) == text)) {
                out += static_cast<char>(kSameText);
            } else {
                out += static_cast<char>(kNewText);
                put32(out, static_cast<std::uint32_t>(text.size()));
                out += text;
            }
        }
        // The previous minute is the last filled one, not m - 1, the same choice the decoder
        // makes.
        previous = &slot;
    }

    // Length and CRC cover only the payload and go at offsets 8 and 12, after the 6-byte magic and
    // the 2-byte version.
    const std::string_view payload = std::string_view(out).substr(kHeaderSize);
    const auto length = static_cast<std::uint32_t>(payload.size());
    const std::uint32_t checksum = crc32(payload);
    for (int i = 0; i < 4; ++i) {
        out[8 + static_cast<std::size_t>(i)] = static_cast<char>(length >> (8 * i) & 0xFF);
        out[12 + static_cast<std::size_t>(i)] = static_cast<char>(checksum >> (8 * i) & 0xFF);
    }
}

bool decodeDayFile(std::string_view bytes, SavedDay& out) {
    // A size outside the limits fails before anything is parsed.
    if (bytes.size() < kHeaderSize || bytes.size() > kDayFileLimit ||
        bytes.substr(0, kMagic.size()) != kMagic) {
        return false;
    }
    Cursor header(bytes.substr(kMagic.size(), kHeaderSize - kMagic.size()));
    const std::uint16_t version = header.u16();
    const std::uint32_t length = header.u32();
    const std::uint32_t checksum = header.u32();
    const std::string_view payload = bytes.substr(kHeaderSize);
    // A version newer than this code's is refused rather than read in part.
    if (version < 1 || version > kDayFileVersion || length != payload.size() ||
        checksum != crc32(payload))
        return false;

    Cursor in(payload);
    // The day is built on the heap and moved into out only on success, so a failed decode leaves
    // out unchanged.
    auto day = std::make_unique<SavedDay>();
    day->day.year = in.u16();
    day->day.month = in.u8();
    day->day.day = in.u8();
    // A payload too short for the date reads zeros, and year 0 fails here.
    if (!soundDate(day->day.year, day->day.month, day->day.day))
        return false;
    day->windowMinutes = in.u8();
    if (day->windowMinutes >= static_cast<int>(kWindowLength))
        return false;
    day->windowPackets = in.i16();
    for (int i = 0; i < day->windowMinutes; ++i)
        day->windowBars[static_cast<std::size_t>(i)] = in.i16();

    const std::uint16_t filled = in.u16();
    if (filled > kStoredMinutes)
        return false;
    int lastMinute = -1;
    const MinuteSlot* previous = nullptr;
    for (int i = 0; i < filled; ++i) {
        const int m = in.u16();
        // Minutes stand in order, each once.
        if (!in.ok() || m <= lastMinute || m >= kStoredMinutes)
            return false;
        if (!readMinute(in, version, day->store[m], previous))
            return false;
        lastMinute = m;
        previous = &day->store[m];
    }
    // Bytes left over after the last minute also make the file invalid.
    if (!in.atEnd())
        return false;
    out = std::move(*day);
    return true;
}

}  // namespace bremora
