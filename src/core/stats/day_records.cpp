/*
 * Provides the little-endian writers, a bounds-checked reader and the minute-record codec that the
 * day file and its journal share. The writers append to a string. ByteCursor consumes a view;
 * after any short read it yields zeros and stays failed, so a caller can read a whole record and
 * test ok() once at the end. A minute record holds fixed 16-bit figures and the top user's text,
 * then one tag byte per hop bucket. The tag says the bucket has no text, repeats the previous
 * minute's text, or carries a new text with a 32-bit length.
 */
#include "core/stats/day_records.h"

#include <memory>

namespace bremora {

namespace {

// These values are stored on disk as tag bytes, so changing them breaks files that were already
// written.
enum TextKind : std::uint8_t { kNoText = 0, kSameText = 1, kNewText = 2 };

}  // namespace

// The low byte goes first: 0x1234 is written as 0x34 and then 0x12.
void put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

void putText16(std::string& out, std::string_view text) {
    // A text longer than 65535 bytes is cut to that length, so its size fits the 16-bit length
    // field.
    const std::string_view cut = text.substr(0, 0xFFFF);
    put16(out, static_cast<std::uint16_t>(cut.size()));
    out += cut;
}

std::uint16_t ByteCursor::u16() {
    const std::string_view b = take(2);
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[0]) |
                                      static_cast<unsigned char>(b[1]) << 8);
}

std::uint32_t ByteCursor::u32() {
    const std::string_view b = take(4);
    std::uint32_t value = 0;
    // The loop runs from the last byte down, so b[0] ends up least significant, matching put32.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(b[static_cast<std::size_t>(i)]);
    return value;
}

std::string_view ByteCursor::bytes(std::size_t count) {
    // On a shortfall this returns an empty view. Fixed-width reads instead get zeros from take.
    if (count > rest_.size()) {
        ok_ = false;
        return {};
    }
    return take(count);
}

std::string_view ByteCursor::take(std::size_t count) {
    static constexpr char kZeros[4] = {};
    // Once the cursor has failed, every later read fails too, even when bytes remain.
    if (!ok_ || count > rest_.size()) {
        ok_ = false;
        return std::string_view(kZeros, count);
    }
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
}

void writeMinuteRecord(std::string& out, const MinuteSlot& slot, const MinuteSlot* previous) {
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
            // The bucket is marked as a reference when the text is the same pointer as the
            // previous minute's or equal to its text. The reader copies the previous minute's
            // pointer, so it must be given that same minute.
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
}

bool readMinuteRecord(ByteCursor& in, std::uint16_t version, MinuteSlot& slot,
                      const MinuteSlot* previous) {
    slot.packets = in.i16();
    slot.topTotal = in.i16();
    // Version 1 files have no busy share and versions before 3 have no split. These fields read as
    // 0 without consuming any bytes.
    slot.busyHundredthsPercent = version >= 2 ? in.i16() : std::int16_t{0};
    for (auto& share : slot.busySplitHundredths)
        share = version >= 3 ? in.i16() : std::int16_t{0};
    for (auto& reliability : slot.hopReliability)
        reliability = in.i16();
    slot.topUser.assign(in.bytes(in.u16()));
    for (std::size_t bucket = 0; bucket < kHopBuckets; ++bucket) {
        switch (in.u8()) {
            case kNoText:
                slot.hopStations[bucket].reset();
                break;
            case kSameText:
                // A reference is invalid when there is no previous minute or its bucket is empty.
                if (previous == nullptr || !previous->hopStations[bucket])
                    return false;
                slot.hopStations[bucket] = previous->hopStations[bucket];
                break;
            case kNewText: {
                const std::string_view text = in.bytes(in.u32());
                // The writer uses kNoText for an empty text, so an empty new text breaks the
                // layout.
                if (text.empty())
                    return false;
                // Later minutes that refer to this bucket share this copy.
                slot.hopStations[bucket] = std::make_shared<const std::string>(text);
                break;
            }
            default:
                return false;
        }
    }
    // The slot is marked filled before the ok() test. readRecord reads into a separate slot, so a
    // failed read never reaches the store.
    slot.filled = true;
    return in.ok();
}

}  // namespace bremora
