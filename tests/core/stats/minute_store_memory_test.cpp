// The 24-hour store holds the per-hop station texts of every minute: a stable network
// must cost one copy per change of text, and the day end must give the room back.
#include <gtest/gtest.h>

#include "load_counter_fixture.h"

namespace bremora::testing {
namespace {

TEST_F(LoadCounterTest, ConsecutiveMinutesWithTheSameStationsShareOneCopy) {
    hooks.hopStations = std::string(18000, 'S');
    closeMinute(12, 1, 1);
    closeMinute(12, 2, 1);
    hooks.hopStations = std::string(18000, 'T');
    closeMinute(12, 3, 1);
    closeMinute(12, 4, 1);
    const MinuteStore& store = counter->minuteStore();
    for (std::size_t j = 0; j < kHopBuckets; ++j) {
        EXPECT_EQ(store[721].hopStations[j], store[722].hopStations[j]) << j;
        EXPECT_NE(store[722].hopStations[j], store[723].hopStations[j]) << j;
        EXPECT_EQ(store[723].hopStations[j], store[724].hopStations[j]) << j;
        EXPECT_EQ(store[722].hopStationText(j), std::string(18000, 'S'));
        EXPECT_EQ(store[724].hopStationText(j), std::string(18000, 'T'));
    }
}

TEST_F(LoadCounterTest, TheDayEndGivesTheRoomOfItsTextsBack) {
    hooks.hopStations = std::string(5000, 'S');
    closeMinute(23, 57, std::vector<std::string>{std::string(40, 'L')});
    closeMinute(23, 58, 1);
    const auto kept = counter->minuteStore()[1437].hopStations[0];
    ASSERT_TRUE(kept);
    closeMinute(23, 59, 1);
    // Only this test holds the text now: the store let go of every copy.
    EXPECT_EQ(kept.use_count(), 1);
    for (const MinuteSlot& slot : counter->minuteStore()) {
        EXPECT_EQ(slot.topUser.capacity(), std::string().capacity());
        for (const auto& text : slot.hopStations)
            EXPECT_FALSE(text);
    }
}

TEST_F(LoadCounterTest, AMinuteStoredTwiceDoesNotShareWithItself) {
    hooks.hopStations = "G4ABC (87%) ";
    closeMinute(12, 1, 1);
    hooks.hopStations = "M0XYZ (50%) ";
    closeMinute(12, 1, 2);  // the clock was set back
    EXPECT_EQ(counter->minuteStore()[721].hopStationText(0), "M0XYZ (50%) ");
}

}  // namespace
}  // namespace bremora::testing
