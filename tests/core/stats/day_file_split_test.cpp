// The busy share's split by how frames were heard, in the day file: kept from version 3
// on, 0 when read from an older file.
#include <gtest/gtest.h>

#include <memory>

#include "core/stats/day_file.h"
#include "core/util/crc32.h"

namespace bremora {
namespace {

// A version 2 file as the program wrote it before the split: one minute at 08:20 with
// 9 packets and a busy share of 4.56 %.
std::string version2File() {
    std::string payload;
    auto put16 = [&payload](int value) {
        payload += static_cast<char>(value & 0xFF);
        payload += static_cast<char>(value >> 8 & 0xFF);
    };
    put16(2026);
    payload += '\x0C';
    payload += '\x0D';
    payload += '\x00';  // no window minutes
    put16(0);
    put16(1);    // one minute record
    put16(500);  // 08:20
    put16(9);    // packets
    put16(4);    // packets of the busiest sender
    put16(456);  // busy share
    for (int bucket = 0; bucket < 9; ++bucket)
        put16(0);
    put16(6);
    payload += "M0XYZ9";
    payload += std::string(9, '\0');
    std::string file = "BRMDAY";
    file += '\x02';
    file += '\x00';
    const auto length = static_cast<std::uint32_t>(payload.size());
    const std::uint32_t sum = crc32(payload);
    for (int i = 0; i < 4; ++i)
        file += static_cast<char>(length >> (8 * i) & 0xFF);
    for (int i = 0; i < 4; ++i)
        file += static_cast<char>(sum >> (8 * i) & 0xFF);
    return file + payload;
}

TEST(DayFileVersion2, IsReadWithTheSplitAtZero) {
    auto read = std::make_unique<SavedDay>();
    ASSERT_TRUE(decodeDayFile(version2File(), *read));
    const MinuteSlot& slot = read->store[500];
    EXPECT_TRUE(slot.filled);
    EXPECT_EQ(slot.packets, 9);
    EXPECT_EQ(slot.busyHundredthsPercent, 456);
    EXPECT_EQ(slot.topUser, "M0XYZ9");
    EXPECT_EQ(slot.busySplitHundredths, (AirtimeSplit<std::int16_t>{0, 0, 0}));
}

TEST(DayFileSplit, ComesBackAsItWasSaved) {
    auto store = std::make_unique<MinuteStore>();
    (*store)[3].filled = true;
    (*store)[3].busyHundredthsPercent = 1500;
    (*store)[3].busySplitHundredths = {900, 450, 150};
    (*store)[1200].filled = true;
    (*store)[1200].busySplitHundredths = {0, 32767, -1};
    std::string bytes;
    encodeDayFile({2026, 12, 13, 0, 0, 0}, *store, 0, 0, WindowBars{}, bytes);
    EXPECT_EQ(bytes[6], '\x03');
    auto read = std::make_unique<SavedDay>();
    ASSERT_TRUE(decodeDayFile(bytes, *read));
    EXPECT_EQ(read->store[3].busySplitHundredths, (AirtimeSplit<std::int16_t>{900, 450, 150}));
    EXPECT_EQ(read->store[1200].busySplitHundredths, (AirtimeSplit<std::int16_t>{0, 32767, -1}));
    // A record cut before its split is refused, not read with the next record's bytes.
    std::string cut = bytes.substr(0, bytes.size() - 2);
    EXPECT_FALSE(decodeDayFile(cut, *read));
}

}  // namespace
}  // namespace bremora
