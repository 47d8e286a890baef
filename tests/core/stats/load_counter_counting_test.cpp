// Per-packet counting: the RX lamp, the distribution tick and the sender tally.
#include <string>
#include <vector>

#include "load_counter_fixture.h"

namespace bremora::testing {
namespace {

// A packet both lights the lamp and starts its timer. A lamp-timer tick turns both off, and the
// view logs each change in order.
TEST_F(LoadCounterTest, PacketLightsLampUntilTheLampTimerTicks) {
    counter->countPacket("G4ABC");
    EXPECT_EQ(view.lampStates, std::vector<bool>{true});
    EXPECT_EQ(view.timerStates, std::vector<bool>{true});

    counter->lampTimerTick();
    EXPECT_EQ(view.lampStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(view.timerStates, (std::vector<bool>{true, false}));
}

// Calling setRxLamp directly changes only the lamp, never the timer.
TEST_F(LoadCounterTest, DarkeningTheLampLeavesItsTimerAlone) {
    counter->setRxLamp(false);
    EXPECT_EQ(view.lampStates, std::vector<bool>{false});
    EXPECT_TRUE(view.timerStates.empty());
}

TEST_F(LoadCounterTest, PacketIsCountedAndMarkedAtItsSecond) {
    struct Case {
        int second;
        bool marked;
    };
    // Seconds 0 to 56 get a tick on the distribution graph and 57 and later do not, though the
    // packet is still counted.
    const Case cases[] = {{0, true}, {30, true}, {56, true}, {57, false}, {59, false}};
    std::int16_t expectedPackets = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        // Cleared each case so the call count belongs to this packet alone. Packets are not rolled
        // between cases, so the minute count keeps rising.
        distribution.calls.clear();
        clock.setTime(12, 0, c.second);
        counter->countPacket("G4ABC");
        EXPECT_EQ(counter->minutePackets(), ++expectedPackets);
        ASSERT_EQ(distribution.calls.size(), c.marked ? 1u : 0u);
        if (c.marked)
            EXPECT_DOUBLE_EQ(distribution.calls[0].x1, 100 + 36.6 * c.second);
    }
}

struct TopUserCase {
    const char* name;
    std::vector<std::string> senders;
    std::string topUser;
    std::int16_t topTotal;
};

// Ties go to the sender heard first. Names match exactly, so a trailing space makes another
// sender, and an empty tally leaves an empty name with 0.
TEST_F(LoadCounterTest, BusiestSenderOfTheMinute) {
    const TopUserCase cases[] = {
        {"three beat two", {"G4ABC", "M0XYZ", "G4ABC", "M0XYZ", "G4ABC"}, "G4ABC", 3},
        {"three beat two heard first", {"M0XYZ", "M0XYZ", "G4ABC", "G4ABC", "G4ABC"}, "G4ABC", 3},
        {"tie goes to the first heard", {"M0XYZ", "G4ABC", "G4ABC", "M0XYZ"}, "M0XYZ", 2},
        {"callsigns are case-sensitive", {"g4abc", "G4ABC", "G4ABC", "g4abc "}, "G4ABC", 2},
        {"single packet", {"G4ABC"}, "G4ABC", 1},
        {"no packets", {}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& sender : c.senders)
            counter->tallySender(sender);
        // Writes the winner into slot 100 whatever the clock shows.
        counter->findTopUser(100);
        const MinuteSlot& slot = counter->minuteStore()[100];
        EXPECT_EQ(slot.topUser, c.topUser);
        EXPECT_EQ(slot.topTotal, c.topTotal);
        counter->rollMinute();  // empties the tally for the next case
    }
}

TEST_F(LoadCounterTest, SenderBeyondTheTallyIsCountedButNeverTop) {
    std::vector<std::string> senders;
    for (int i = 0; i < 101; ++i)
        senders.push_back("S" + std::to_string(i));
    senders.insert(senders.end(), 5, "LATE");
    // 101 distinct senders fill the tally, so LATE's five packets raise the count to 106 but are
    // never tallied. S0 then wins the tie at 1 by being heard first.
    closeMinute(12, 1, senders);

    // The roll has emptied the tally.
    EXPECT_EQ(counter->topUserCount(), 0);
    const MinuteSlot& slot = counter->minuteStore()[721];
    EXPECT_EQ(slot.packets, 106);
    EXPECT_EQ(slot.topUser, "S0");
    EXPECT_EQ(slot.topTotal, 1);
}

TEST_F(LoadCounterTest, TallyHoldsDistinctSendersUpToItsSize) {
    counter->tallySender("A");
    counter->tallySender("B");
    counter->tallySender("A");
    EXPECT_EQ(counter->topUserCount(), 2);
    for (int i = 0; i < 200; ++i)
        counter->tallySender("N" + std::to_string(i));
    // Duplicates take no new place, and the tally stops at 101 senders.
    EXPECT_EQ(counter->topUserCount(), 101);
}

TEST_F(LoadCounterTest, TallyStartsAfreshEachMinute) {
    closeMinute(12, 1, {"G4ABC", "G4ABC", "G4ABC"});
    closeMinute(12, 2, {"M0XYZ"});
    const MinuteSlot& slot = counter->minuteStore()[722];
    EXPECT_EQ(slot.topUser, "M0XYZ");
    EXPECT_EQ(slot.topTotal, 1);
}

TEST_F(LoadCounterTest, FindTopUserIgnoresMinutesOutsideTheStore) {
    counter->tallySender("G4ABC");
    // A negative minute and one past the store must not be written anywhere.
    counter->findTopUser(-1);
    counter->findTopUser(1441);
    for (const MinuteSlot& slot : counter->minuteStore())
        EXPECT_EQ(slot.topUser, "");
}

TEST_F(LoadCounterTest, CountsSaturateInsteadOfWrapping) {
    // 32800 packets run past the int16 top of 32767. The minute count, the stored packets, the top
    // total and the window total all stop there instead of wrapping.
    for (int i = 0; i < 32800; ++i)
        counter->countPacket("G4ABC");
    EXPECT_EQ(counter->minutePackets(), 32767);
    counter->rollMinute();
    const MinuteSlot& slot = counter->minuteStore()[minuteOfDay(clock.now())];
    EXPECT_EQ(slot.packets, 32767);
    EXPECT_EQ(slot.topTotal, 32767);
    EXPECT_EQ(counter->windowPackets(), 32767);

    counter->countPacket("G4ABC");
    counter->rollMinute();
    // One more packet rolled in still leaves the window total at its top.
    EXPECT_EQ(counter->windowPackets(), 32767);
}

TEST_F(LoadCounterTest, EverySenderOfAFullTallyIsFoundAgainAlsoAfterARestart) {
    for (int i = 0; i < 101; ++i)
        counter->tallySender("S" + std::to_string(i));
    for (int round = 0; round < 3; ++round) {
        for (int i = 100; i >= 0; --i)
            counter->tallySender("S" + std::to_string(i));
    }
    // S77 now has 1 from the first fill, 3 from the rounds and 6 here, 10 in all.
    for (int i = 0; i < 6; ++i)
        counter->tallySender("S77");
    EXPECT_EQ(counter->topUserCount(), 101);

    // Carried on after a stop within the minute: the kept senders are found again.
    const MinuteInProgress kept = counter->minuteInProgress();
    // A fresh counter on the same fixture parts stands for a restart; only the saved
    // minute-in-progress carries the tally over.
    counter = std::make_unique<LoadCounter>(clock, settings, graphs, view, hooks, ticks);
    counter->restoreMinuteInProgress(kept);
    counter->tallySender("S3");
    counter->tallySender("S77");
    counter->tallySender("NEW");  // beyond the tally
    EXPECT_EQ(counter->topUserCount(), 101);
    counter->findTopUser(100);
    const MinuteSlot& slot = counter->minuteStore()[100];
    EXPECT_EQ(slot.topUser, "S77");
    // 10 kept plus one after the restart makes 11. S3 has 5, and NEW, beyond the full tally,
    // counts for nothing.
    EXPECT_EQ(slot.topTotal, 11);
}

}  // namespace
}  // namespace bremora::testing
