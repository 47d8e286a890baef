// Each stored minute keeps its busy share split by how its frames were heard.
#include "load_counter_fixture.h"

namespace bremora::testing {
namespace {

using BusySplit = LoadCounterTest;

TEST_F(BusySplit, EachClassKeepsItsOwnAirtimeBesideTheBusyShare) {
    tickAt(12, 1, 5);
    clock.setTime(12, 1, 20);
    counter->countPacket("G4ABC-7", 0.6, AirtimeClass::Direct);
    counter->countPacket("G4ABC-7", 0.6, AirtimeClass::Duplicate);
    counter->countPacket("M0XYZ-9", 1.2, AirtimeClass::Digipeated);
    counter->countPacket("M0XYZ-9", 0.3, AirtimeClass::Digipeated);
    tickAt(12, 1, 57);
    const MinuteSlot& slot = counter->minuteStore()[721];
    EXPECT_EQ(slot.busyHundredthsPercent, 450);  // 2.7 s of 60
    EXPECT_EQ(slot.busySplitHundredths, (AirtimeSplit<std::int16_t>{100, 250, 100}));

    // The next minute starts from nothing.
    closeMinute(12, 2, 0);
    EXPECT_EQ(counter->minuteStore()[722].busySplitHundredths,
              (AirtimeSplit<std::int16_t>{0, 0, 0}));
}

TEST_F(BusySplit, TheDayEndClearsIt) {
    tickAt(23, 58, 5);
    counter->countPacket("G4ABC-7", 6.0, AirtimeClass::Digipeated);
    tickAt(23, 58, 57);
    EXPECT_EQ(counter->minuteStore()[1438].busySplitHundredths[1], 1000);
    closeMinute(23, 59, 0);
    EXPECT_EQ(counter->minuteStore()[1438].busySplitHundredths[1], 0);
}

}  // namespace
}  // namespace bremora::testing
