/*
 * Writes and replays the day file's journal: a 16-byte header, then records that each carry a
 * little-endian body length and the CRC-32 of the body before the body itself. encodeJournalHeader
 * starts a journal and encodeJournalRecord appends one roll-over to it. replayJournal applies the
 * records to a SavedDay decoded from the day file, but only when the header's date and generation
 * match that day. A record's station texts may refer to the stored minute before it, so records
 * are replayed in the order they were written, onto the store they were written against.
 */
#include "core/stats/day_journal.h"

#include <algorithm>

#include "core/stats/day_records.h"
#include "core/util/crc32.h"

namespace bremora {

namespace {

constexpr std::string_view kMagic = "BRMJNL";
// The header is 6 magic bytes, a 2-byte version, a 4-byte generation, a 2-byte year, a 1-byte
// month and a 1-byte day: 16 bytes in all.
constexpr std::size_t kHeaderSize = 16;  // magic, version, generation, date
// The store's last slot is left out, so readRecord refuses any minute number of kStoredMinutes or
// above.
constexpr int kStoredMinutes = static_cast<int>(kMinuteStoreSize) - 1;

// The stored minute before `minute`, whose station texts a record refers to; null if none.
const MinuteSlot* storedBefore(const MinuteStore& store, int minute) {
    // The writer and the reader use the same backward search. A reference therefore resolves to
    // the same minute when the store being replayed matches the one the record was written
    // against.
    for (int m = minute - 1; m >= 0; --m) {
        if (store[m].filled)
            return &store[m];
    }
    return nullptr;
}

struct Header {
    std::uint16_t version = 0;
    std::uint32_t generation = 0;
    DateTime day;
};

bool readHeader(std::string_view bytes, Header& header) {
    if (bytes.size() < kHeaderSize || bytes.substr(0, kMagic.size()) != kMagic)
        return false;
    // The cursor covers exactly the 10 bytes after the magic, so atEnd below proves that the
    // header used all of them.
    ByteCursor in(bytes.substr(kMagic.size(), kHeaderSize - kMagic.size()));
    header.version = in.u16();
    header.generation = in.u32();
    header.day.year = in.u16();
    header.day.month = in.u8();
    header.day.day = in.u8();
    // Any other version is refused, which makes journalGeneration return 0.
    return in.atEnd() && header.version == kDayJournalVersion;
}

bool readRecord(std::string_view body, SavedDay& day) {
    ByteCursor in(body);
    const std::uint8_t windowMinutes = in.u8();
    // The encoder caps the bar count at kWindowLength - 1 = 9, so a larger count means the layout
    // is broken.
    if (windowMinutes >= kWindowLength)
        return false;
    const std::int16_t windowPackets = in.i16();
    WindowBars bars{};
    for (std::size_t i = 0; i < windowMinutes; ++i)
        bars[i] = in.i16();
    const int minute = in.u16();
    // A failed cursor yields zeros, so ok() must be true before minute can be trusted.
    if (!in.ok() || minute >= kStoredMinutes)
        return false;
    // Read aside first: a record that breaks the layout leaves the day as it was.
    MinuteSlot slot;
    // The body is always written in the current minute layout. Trailing bytes after the record
    // also reject it.
    if (!readMinuteRecord(in, kDayFileVersion, slot, storedBefore(day.store, minute)) ||
        !in.atEnd())
        return false;
    // The record's window replaces the day's window, so the last record that is taken decides the
    // window.
    day.store[minute] = std::move(slot);
    day.windowMinutes = windowMinutes;
    day.windowPackets = windowPackets;
    day.windowBars = bars;
    return true;
}

}  // namespace

void encodeJournalHeader(const DateTime& day, std::uint32_t generation, std::string& out) {
    // Clearing the output makes the header the first bytes of a new journal.
    out.clear();
    out += kMagic;
    put16(out, kDayJournalVersion);
    put32(out, generation);
    put16(out, static_cast<std::uint16_t>(day.year));
    out += static_cast<char>(day.month);
    out += static_cast<char>(day.day);
}

std::uint32_t journalGeneration(std::string_view bytes) {
    Header header;
    return readHeader(bytes, header) ? header.generation : 0;
}

void encodeJournalRecord(const MinuteStore& store, int minute, std::int16_t windowMinutes,
                         std::int16_t windowPackets, const WindowBars& windowBars,
                         std::string& out) {
    const std::size_t start = out.size();
    put32(out, 0);  // body length and checksum, filled in below
    put32(out, 0);
    // A negative count becomes 0, and a large count is capped: 12 gives 9 bars.
    const auto barCount = static_cast<std::uint8_t>(
        windowMinutes < 0 ? 0 : std::min<int>(windowMinutes, kWindowLength - 1));
    out += static_cast<char>(barCount);
    put16(out, static_cast<std::uint16_t>(windowPackets));
    for (std::size_t i = 0; i < barCount; ++i)
        put16(out, static_cast<std::uint16_t>(windowBars[i]));
    put16(out, static_cast<std::uint16_t>(minute));
    writeMinuteRecord(out, store[minute], storedBefore(store, minute));

    // The body starts after the two 4-byte placeholders.
    const std::string_view body = std::string_view(out).substr(start + 8);
    const auto length = static_cast<std::uint32_t>(body.size());
    const std::uint32_t checksum = crc32(body);
    for (std::size_t i = 0; i < 4; ++i) {
        // These bytes go in low byte first, the same order as put32.
        out[start + i] = static_cast<char>(length >> (8 * i) & 0xFF);
        out[start + 4 + i] = static_cast<char>(checksum >> (8 * i) & 0xFF);
    }
}

int replayJournal(std::string_view bytes, SavedDay& day) {
    Header header;
    // On a mismatch the day is left untouched.
    if (!readHeader(bytes, header) || header.generation != day.generation ||
        header.day != day.day)
        return 0;
    ByteCursor in(bytes.substr(kHeaderSize));
    int taken = 0;
    while (!in.atEnd()) {
        const std::uint32_t length = in.u32();
        const std::uint32_t checksum = in.u32();
        const std::string_view body = in.bytes(length);
        // Records taken before the damaged one stay applied. Sound records after it are never
        // read.
        if (!in.ok() || crc32(body) != checksum || !readRecord(body, day))
            break;
        ++taken;
    }
    return taken;
}

}  // namespace bremora
