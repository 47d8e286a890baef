#include "core/stats/day_file.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/stats/day_records.h"
#include "core/util/crc32.h"

namespace bremora {

namespace {

constexpr std::string_view kMagic = "BRMDAY";
constexpr std::size_t kHeaderSize = 16;  // magic, version, payload length, CRC-32
constexpr int kStoredMinutes = static_cast<int>(kMinuteStoreSize) - 1;

bool soundDate(int year, int month, int day) {
    return year >= 1970 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Airtime in microseconds: exact enough, and an integer on disk.
std::uint32_t microseconds(double seconds) {
    if (!(seconds > 0.0))
        return 0;
    return static_cast<std::uint32_t>(std::min(std::round(seconds * 1e6), 4294967295.0));
}

void writeInProgress(std::string& out, const MinuteInProgress* minute) {
    if (minute == nullptr || minute->minuteOfDay < 0 || minute->minuteOfDay >= kStoredMinutes) {
        out += '\0';
        return;
    }
    out += '\1';
    put16(out, static_cast<std::uint16_t>(minute->minuteOfDay));
    put16(out, static_cast<std::uint16_t>(minute->packets));
    put32(out, microseconds(minute->airtimeSeconds));
    const std::size_t count = std::min<std::size_t>(minute->senders.size(), kTopUserCapacity);
    out += static_cast<char>(count);
    for (std::size_t i = 0; i < count; ++i) {
        putText16(out, minute->senders[i].callsign);
        put16(out, static_cast<std::uint16_t>(minute->senders[i].packets));
    }
}

bool readInProgress(ByteCursor& in, MinuteInProgress& minute) {
    minute = {};
    const std::uint8_t present = in.u8();
    if (present == 0)
        return in.ok();
    if (present != 1)
        return false;
    minute.minuteOfDay = in.u16();
    minute.packets = in.i16();
    minute.airtimeSeconds = in.u32() / 1e6;
    const std::uint8_t count = in.u8();
    if (minute.minuteOfDay >= kStoredMinutes || count > kTopUserCapacity)
        return false;
    minute.senders.resize(count);
    for (TopUserEntry& sender : minute.senders) {
        sender.callsign.assign(in.bytes(in.u16()));
        sender.packets = in.i16();
    }
    return in.ok();
}

}  // namespace

void encodeDayFile(const DateTime& day, const MinuteStore& store, std::int16_t windowMinutes,
                   std::int16_t windowPackets, const WindowBars& windowBars, std::string& out,
                   std::uint32_t generation, const MinuteInProgress* inProgress) {
    out.clear();
    out += kMagic;
    put16(out, kDayFileVersion);
    put32(out, 0);  // payload length and checksum, filled in below
    put32(out, 0);

    put16(out, static_cast<std::uint16_t>(day.year));
    out += static_cast<char>(day.month);
    out += static_cast<char>(day.day);
    put32(out, generation);
    const auto barCount = static_cast<std::uint8_t>(
        std::clamp<int>(windowMinutes, 0, static_cast<int>(kWindowLength) - 1));
    out += static_cast<char>(barCount);
    put16(out, static_cast<std::uint16_t>(windowPackets));
    for (std::size_t i = 0; i < barCount; ++i)
        put16(out, static_cast<std::uint16_t>(windowBars[i]));

    std::uint16_t filled = 0;
    for (int m = 0; m < kStoredMinutes; ++m)
        filled = static_cast<std::uint16_t>(filled + (store[m].filled ? 1 : 0));
    put16(out, filled);

    const MinuteSlot* previous = nullptr;
    for (int m = 0; m < kStoredMinutes; ++m) {
        const MinuteSlot& slot = store[m];
        if (!slot.filled)
            continue;
        put16(out, static_cast<std::uint16_t>(m));
        writeMinuteRecord(out, slot, previous);
        previous = &slot;
    }
    writeInProgress(out, inProgress);

    const std::string_view payload = std::string_view(out).substr(kHeaderSize);
    const auto length = static_cast<std::uint32_t>(payload.size());
    const std::uint32_t checksum = crc32(payload);
    for (int i = 0; i < 4; ++i) {
        out[8 + static_cast<std::size_t>(i)] = static_cast<char>(length >> (8 * i) & 0xFF);
        out[12 + static_cast<std::size_t>(i)] = static_cast<char>(checksum >> (8 * i) & 0xFF);
    }
}

bool decodeDayFile(std::string_view bytes, SavedDay& out) {
    if (bytes.size() < kHeaderSize || bytes.size() > kDayFileLimit ||
        bytes.substr(0, kMagic.size()) != kMagic) {
        return false;
    }
    ByteCursor header(bytes.substr(kMagic.size(), kHeaderSize - kMagic.size()));
    const std::uint16_t version = header.u16();
    const std::uint32_t length = header.u32();
    const std::uint32_t checksum = header.u32();
    const std::string_view payload = bytes.substr(kHeaderSize);
    if (version < 1 || version > kDayFileVersion || length != payload.size() ||
        checksum != crc32(payload))
        return false;

    ByteCursor in(payload);
    auto day = std::make_unique<SavedDay>();
    day->day.year = in.u16();
    day->day.month = in.u8();
    day->day.day = in.u8();
    if (!soundDate(day->day.year, day->day.month, day->day.day))
        return false;
    day->generation = version >= 3 ? in.u32() : 0;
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
        if (!readMinuteRecord(in, version, day->store[m], previous))
            return false;
        lastMinute = m;
        previous = &day->store[m];
    }
    if (version >= 3 && !readInProgress(in, day->inProgress))
        return false;
    if (!in.atEnd())
        return false;
    out = std::move(*day);
    return true;
}

}  // namespace bremora
