#include "core/stats/day_file.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/util/crc32.h"

namespace bremora {
namespace {

class DayFile : public ::testing::Test {
  protected:
    DayFile() {
        MinuteSlot& first = (*store)[0];
        first.filled = true;
        first.packets = 12;
        first.topUser = "G4ABC-9";
        first.topTotal = 5;
        first.busyHundredthsPercent = 1234;
        first.hopReliability = {100, 0, -3, 0, 0, 0, 0, 0, 32767};
        first.setHopStationText(0, "G4ABC (100%) ");
        // The length of 7 keeps the bytes after the embedded NUL, which a plain C string would end
        // at.
        first.setHopStationText(8, std::string("odd\0\r\n\xFF", 7));
        for (int m : {721, 722, 723}) {
            MinuteSlot& slot = (*store)[m];
            slot.filled = true;
            slot.packets = static_cast<std::int16_t>(m - 700);
            slot.setHopStationText(2, std::string(5000, 'S'));
            // Minute 722 shares 721's texts and 723 shares 722's; 723 then gets a text of its own
            // below, so only 721 and 722 keep the shared 5000-byte text.
            if (m > 721)
                slot.shareHopStationsWith((*store)[m - 1]);
        }
        (*store)[723].setHopStationText(2, "M0XYZ (50%) ");
        (*store)[723].busyHundredthsPercent = 32767;
        (*store)[1439].filled = true;  // stored, with nothing in it
        bars = {4, 0, 9};
        // The 3 and 13 come back as windowMinutes and windowPackets in the round-trip test.
        encodeDayFile(day, *store, 3, 13, bars, bytes);
    }

    DateTime day{2026, 12, 13, 0, 0, 0};
    std::unique_ptr<MinuteStore> store = std::make_unique<MinuteStore>();
    WindowBars bars{};
    std::string bytes;
};

TEST(Crc32, MatchesTheCommonCheckValue) {
    // The standard CRC-32 check value for the nine ASCII digits; an empty input gives 0.
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32(""), 0u);
}

TEST_F(DayFile, ADayComesBackAsItWasSavedWithItsSharedTexts) {
    auto read = std::make_unique<SavedDay>();
    ASSERT_TRUE(decodeDayFile(bytes, *read));
    EXPECT_EQ(read->day, day);
    EXPECT_EQ(read->windowMinutes, 3);
    EXPECT_EQ(read->windowPackets, 13);
    EXPECT_EQ(read->windowBars, (WindowBars{4, 0, 9}));
    for (std::size_t m = 0; m < kMinuteStoreSize; ++m) {
        const MinuteSlot& saved = (*store)[m];
        const MinuteSlot& back = read->store[m];
        ASSERT_EQ(back.filled, saved.filled) << m;
        // Unfilled slots are compared only by their flag.
        if (!saved.filled)
            continue;
        EXPECT_EQ(back.packets, saved.packets) << m;
        EXPECT_EQ(back.topUser, saved.topUser) << m;
        EXPECT_EQ(back.topTotal, saved.topTotal) << m;
        EXPECT_EQ(back.busyHundredthsPercent, saved.busyHundredthsPercent) << m;
        EXPECT_EQ(back.hopReliability, saved.hopReliability) << m;
        for (std::size_t j = 0; j < kHopBuckets; ++j)
            EXPECT_EQ(back.hopStationText(j), saved.hopStationText(j)) << m << " " << j;
    }
    // The text of the stable minutes is written once and shared again when read.
    EXPECT_EQ(read->store[721].hopStations[2], read->store[722].hopStations[2]);
    // The shared 5000-byte text alone would push two copies past 10000 bytes, so staying under
    // that shows it was written once.
    EXPECT_LT(bytes.size(), 5000u * 2);
}

TEST_F(DayFile, AnyChangedByteIsRefused) {
    auto read = std::make_unique<SavedDay>();
    // Every byte of the first 64 is tried, then every 97th. Flipping bit 0x10 must be caught in
    // the header and the payload alike.
    for (std::size_t i = 0; i < bytes.size(); i += (i < 64 ? 1 : 97)) {
        std::string spoilt = bytes;
        spoilt[i] = static_cast<char>(spoilt[i] ^ 0x10);
        EXPECT_FALSE(decodeDayFile(spoilt, *read)) << "byte " << i;
    }
}

TEST_F(DayFile, AFileCutShortOrLengthenedIsRefused) {
    auto read = std::make_unique<SavedDay>();
    // Lengths 0 to 63 one by one, then every 211th. An extra trailing byte and a text file that is
    // not a day file at all must be refused too.
    for (std::size_t length = 0; length < bytes.size(); length += (length < 64 ? 1 : 211))
        EXPECT_FALSE(decodeDayFile(std::string_view(bytes).substr(0, length), *read)) << length;
    EXPECT_FALSE(decodeDayFile(bytes + '\0', *read));
    EXPECT_FALSE(decodeDayFile("CALLSIGN=NOCALL-10\r\n", *read));
}

// A sound checksum over a payload this program would never write.
TEST_F(DayFile, APayloadThatBreaksTheLayoutIsRefusedDespiteItsChecksum) {
    auto resealed = [](std::string file) {
        // Recomputes the CRC over the payload from byte 16 and writes it little-endian at 12 to
        // 15. A changed field then passes the checksum, and only the layout checks can refuse it.
        const std::uint32_t sum = crc32(std::string_view(file).substr(16));
        for (int i = 0; i < 4; ++i)
            file[12 + i] = static_cast<char>(sum >> (8 * i) & 0xFF);
        return file;
    };
    auto read = std::make_unique<SavedDay>();
    // The resealed but unchanged file still decodes, so the refusals below come from the changed
    // fields alone.
    ASSERT_TRUE(decodeDayFile(resealed(bytes), *read));
    std::string tenMinutes = bytes;
    // Payload byte 4, after the two-byte year, the month and the day, is the window-minute count.
    tenMinutes[20] = 10;  // a window of ten is closed before it is saved
    EXPECT_FALSE(decodeDayFile(resealed(tenMinutes), *read));
    std::string month13 = bytes;
    month13[18] = 13;
    EXPECT_FALSE(decodeDayFile(resealed(month13), *read));
    std::string version4 = bytes;
    // Versions 0 and 4 are refused, while version 1 below is read.
    version4[6] = 4;
    EXPECT_FALSE(decodeDayFile(resealed(version4), *read));
    std::string version0 = bytes;
    version0[6] = 0;
    EXPECT_FALSE(decodeDayFile(resealed(version0), *read));
}

// A file written before the busy share was kept: one minute of 7 packets at 00:05.
TEST(DayFileVersion1, IsReadWithEveryMinuteNotBusy) {
    std::string payload;
    auto put16 = [&payload](int value) {
        payload += static_cast<char>(value & 0xFF);
        payload += static_cast<char>(value >> 8 & 0xFF);
    };
    put16(2026);
    payload += '\x0C';  // December
    payload += '\x0D';  // the 13th
    payload += '\x00';  // no window minutes
    put16(0);           // window packets
    put16(1);           // one minute record
    put16(5);           // minute of day
    put16(7);           // packets
    put16(3);           // packets of the busiest sender
    for (int bucket = 0; bucket < 9; ++bucket)
        put16(bucket == 1 ? 80 : 0);
    put16(5);
    payload += "G4ABC";
    payload += std::string(9, '\0');  // no station texts
    std::string file = "BRMDAY";
    file += '\x01';
    file += '\x00';
    const auto length = static_cast<std::uint32_t>(payload.size());
    const std::uint32_t sum = crc32(payload);
    for (int i = 0; i < 4; ++i)
        file += static_cast<char>(length >> (8 * i) & 0xFF);
    for (int i = 0; i < 4; ++i)
        file += static_cast<char>(sum >> (8 * i) & 0xFF);
    file += payload;

    auto read = std::make_unique<SavedDay>();
    ASSERT_TRUE(decodeDayFile(file, *read));
    const MinuteSlot& slot = read->store[5];
    EXPECT_TRUE(slot.filled);
    EXPECT_EQ(slot.packets, 7);
    EXPECT_EQ(slot.topTotal, 3);
    EXPECT_EQ(slot.topUser, "G4ABC");
    EXPECT_EQ(slot.hopReliability[1], 80);
    // A version 1 record has no busy-share field, so the slot keeps 0.
    EXPECT_EQ(slot.busyHundredthsPercent, 0);

    // Written back, it is of the current version and reads back the same.
    std::string again;
    // Re-encoding always writes kDayFileVersion, whatever version was read.
    encodeDayFile(read->day, read->store, 0, 0, read->windowBars, again);
    EXPECT_EQ(again[6], static_cast<char>(kDayFileVersion));
    auto second = std::make_unique<SavedDay>();
    ASSERT_TRUE(decodeDayFile(again, *second));
    EXPECT_EQ(second->store[5].packets, 7);
    EXPECT_EQ(second->store[5].topUser, "G4ABC");
}

}  // namespace
}  // namespace bremora
