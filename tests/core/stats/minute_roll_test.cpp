// The once-a-minute roll-over: when it happens, what it stores and draws, the day end
// and the 10-minute window.
#include <string>
#include <vector>

#include "load_counter_fixture.h"

namespace bremora::testing {
namespace {

using Kind = RecordingCanvas::Kind;

// ---- When a minute is closed ----

TEST_F(LoadCounterTest, StartedMidMinuteFirstRollsOverInTheNextMinute) {
    // Started 12:00:30; a packet arrives every 20 seconds and Timer2 ticks every second.
    DateTime firstRoll{};
    int packets = 0;
    while (rollOvers() == 0 && clock.now().minute < 5) {
        if (clock.now().second % 20 == 10) {
            counter->countPacket("G4ABC");
            ++packets;
        }
        clock.advance(1);
        counter->timer2Tick();
        if (rollOvers() == 1)
            firstRoll = clock.now();
    }
    EXPECT_EQ(firstRoll, (DateTime{2026, 12, 13, 12, 1, 57}));
    EXPECT_EQ(packets, 5);  // 12:00:30, 12:00:50, 12:01:10, 12:01:30, 12:01:50
    const MinuteStore& store = counter->minuteStore();
    EXPECT_FALSE(store[720].filled);
    EXPECT_TRUE(store[721].filled);
    EXPECT_EQ(store[721].packets, packets);

    // A packet after the roll-over in the same minute belongs to the next one.
    counter->countPacket("G4ABC");
    EXPECT_EQ(counter->minutePackets(), 1);
    EXPECT_EQ(store[721].packets, packets);
}

TEST_F(LoadCounterTest, EachMinuteIsClosedOnceWhenTickedEverySecond) {
    for (int i = 0; i < 3 * 60; ++i) {
        clock.advance(1);
        counter->timer2Tick();
    }
    EXPECT_EQ(rollOvers(), 2);  // 12:01:57 and 12:02:57; the run ends at 12:03:30
    EXPECT_EQ(hooks.hopFills, 2);
}

TEST_F(LoadCounterTest, OnlySecondsTwoToNineArmTheRollOver) {
    struct Case {
        int armingSecond;
        bool rolls;
    };
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {9, true}, {10, false}, {56, false}};
    int minute = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.armingSecond);
        const long before = rollOvers();
        tickAt(12, minute, c.armingSecond);
        tickAt(12, minute, 57);
        tickAt(12, minute, 58);
        EXPECT_EQ(rollOvers() - before, c.rolls ? 1 : 0);
        EXPECT_EQ(counter->minuteStore()[720 + minute].filled, c.rolls);
        ++minute;
    }
}

TEST_F(LoadCounterTest, MissedLastSecondsMergeTwoMinutes) {
    tickAt(12, 1, 5);
    clock.setTime(12, 1, 20);
    counter->countPacket("G4ABC");
    counter->countPacket("G4ABC");
    tickAt(12, 1, 56);
    tickAt(12, 2, 0);  // 57 to 59 never ticked
    clock.setTime(12, 2, 30);
    counter->countPacket("M0XYZ");
    tickAt(12, 2, 57);

    const MinuteStore& store = counter->minuteStore();
    EXPECT_FALSE(store[721].filled);
    EXPECT_TRUE(store[722].filled);
    EXPECT_EQ(store[722].packets, 3);
    EXPECT_EQ(store[722].topUser, "G4ABC");
    EXPECT_EQ(rollOvers(), 1);
}

// ---- What a closed minute stores and draws ----

TEST_F(LoadCounterTest, RollOverRestartsTheDistributionGraph) {
    clock.setTime(12, 1, 20);
    counter->countPacket("G4ABC");
    counter->rollMinute();
    const auto calls = sinceLastClear(distribution);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().kind, Kind::Box);
    EXPECT_EQ(lineCount(calls), 0);
    EXPECT_EQ(calls.size(), 11u);  // plot area and ten labels
}

TEST_F(LoadCounterTest, MinuteIsStoredWithItsHopFiguresAndDrawn) {
    hooks.hopReliability = 87;
    hooks.hopStations = "G4ABC 87%";
    closeMinute(12, 1, {"G4ABC", "M0XYZ", "G4ABC"});

    const MinuteSlot& slot = counter->minuteStore()[721];
    EXPECT_TRUE(slot.filled);
    EXPECT_EQ(slot.packets, 3);
    EXPECT_EQ(slot.topUser, "G4ABC");
    EXPECT_EQ(slot.topTotal, 2);
    for (std::size_t j = 0; j < kHopBuckets; ++j) {
        EXPECT_EQ(slot.hopReliability[j], 87);
        EXPECT_EQ(slot.hopStationText(j), "G4ABC 87%");
    }
    EXPECT_EQ(counter->minutePackets(), 0);
    EXPECT_EQ(counter->topUserCount(), 0);

    const auto dayLines = day.linesOnly();
    ASSERT_EQ(dayLines.size(), 2u);  // the column erased, then the bar
    EXPECT_DOUBLE_EQ(dayLines[1].x1, 250 + 4.2 * 721);
    EXPECT_EQ(dayLines[1].y1, 1660 - 3 * 36);
    const auto windowLines = window.linesOnly();
    ASSERT_EQ(windowLines.size(), 1u);
    EXPECT_EQ(windowLines[0].x1, 100 + 190 * 1);
}

TEST_F(LoadCounterTest, MinuteWithoutPacketsIsStoredButDrawsNoBar) {
    closeMinute(12, 1, 0);
    const MinuteSlot& slot = counter->minuteStore()[721];
    EXPECT_TRUE(slot.filled);
    EXPECT_EQ(slot.packets, 0);
    EXPECT_EQ(slot.topUser, "");
    EXPECT_EQ(slot.topTotal, 0);
    EXPECT_EQ(lineCount(day.calls), 0);  // the day graph holds only the busy line
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(counter->windowMinutes(), 1);
}

TEST_F(LoadCounterTest, ClearingEmptiesEveryMinute) {
    hooks.hopReliability = 50;
    hooks.hopStations = "M0XYZ 50%";
    closeMinute(12, 1, 4);
    closeMinute(12, 2, 1);
    counter->clearMinuteStore();
    for (const MinuteSlot& slot : counter->minuteStore()) {
        EXPECT_FALSE(slot.filled);
        EXPECT_EQ(slot.packets, 0);
        EXPECT_EQ(slot.topUser, "");
        for (std::size_t j = 0; j < kHopBuckets; ++j) {
            EXPECT_EQ(slot.hopReliability[j], 0);
            EXPECT_EQ(slot.hopStationText(j), "");
        }
    }
}

// ---- The day end ----

TEST_F(LoadCounterTest, DayEndReportsWhenEnabledThenClearsStoreAndGraph) {
    struct Case {
        const char* dailyReport;
        bool reported;
    };
    const Case cases[] = {{"TRUE", true}, {"FALSE", false}, {"true", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dailyReport);
        settings.DAILY_REPORT = c.dailyReport;
        hooks.reports.clear();
        closeMinute(23, 58, 4);
        closeMinute(23, 59, 3);

        ASSERT_EQ(hooks.reports.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            const MinuteStore& seen = hooks.reports[0];
            EXPECT_TRUE(seen[1438].filled);
            EXPECT_EQ(seen[1438].packets, 4);
            EXPECT_TRUE(seen[1439].filled);
            EXPECT_EQ(seen[1439].packets, 3);
            EXPECT_EQ(seen[1439].topUser, "G4ABC");
        }
        for (const MinuteSlot& slot : counter->minuteStore()) {
            EXPECT_FALSE(slot.filled);
            EXPECT_EQ(slot.packets, 0);
        }
        // The 24-hour graph shows its axes only.
        const auto dayCalls = sinceLastClear(day);
        ASSERT_FALSE(dayCalls.empty());
        EXPECT_EQ(dayCalls.front().kind, Kind::Box);
        EXPECT_EQ(lineCount(dayCalls), 0);
    }
}

// The roll-over of 23:59 never came (stopped across midnight): the first tick or packet
// of the new date stores the minute being counted under its own minute of the old day,
// reports that day, and only then counts for the new one. Counting that began after
// second 9 belongs to the next minute, as at any start.
TEST_F(LoadCounterTest, AMissedDayEndStoresTheCountedMinuteUnderItsOwnDay) {
    settings.DAILY_REPORT = "TRUE";
    struct Case {
        DateTime start;
        bool packetFirst;  // the new date is first seen by a packet, not a tick
        int minute;        // where the counted packets are stored
    };
    const Case cases[] = {
        {{2026, 12, 13, 23, 58, 5}, false, 1438},
        {{2026, 12, 13, 23, 57, 50}, false, 1438},
        {{2026, 12, 13, 23, 57, 50}, true, 1438},
        {{2026, 12, 13, 14, 0, 5}, true, 840},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(formatDateTime(c.start) + (c.packetFirst ? ", packet first" : ""));
        clock.set(c.start);
        counter = std::make_unique<LoadCounter>(clock, settings, graphs, view, hooks, ticks);
        hooks.reports.clear();
        counter->timer2Tick();
        counter->countPacket("G4ABC");
        counter->countPacket("M0XYZ");
        clock.advance(30);
        counter->timer2Tick();
        clock.set({2026, 12, 14, 0, 2, 20});
        if (c.packetFirst)
            counter->countPacket("G4NEW");
        else
            counter->timer2Tick();

        ASSERT_EQ(hooks.reports.size(), 1u);
        const MinuteStore& ended = hooks.reports[0];
        for (int m = 0; m < 1440; ++m)
            EXPECT_EQ(ended[m].filled, m == c.minute) << m;
        EXPECT_EQ(ended[c.minute].packets, 2);
        EXPECT_EQ(ended[c.minute].topUser, "G4ABC");
        for (const MinuteSlot& slot : counter->minuteStore())
            EXPECT_FALSE(slot.filled);
        EXPECT_EQ(counter->storeDay(), (DateTime{2026, 12, 14, 0, 0, 0}));
        EXPECT_EQ(counter->minutePackets(), c.packetFirst ? 1 : 0);
        EXPECT_EQ(counter->windowMinutes(), 1);

        // The minute running at the resume is closed at its end, in the new day.
        clock.set({2026, 12, 14, 0, 2, 57});
        counter->timer2Tick();
        EXPECT_TRUE(counter->minuteStore()[2].filled);
        EXPECT_EQ(counter->minuteStore()[2].packets, c.packetFirst ? 1 : 0);
        EXPECT_EQ(hooks.reports.size(), 1u);
    }
}

// ---- The 10-minute window ----

TEST_F(LoadCounterTest, TenthMinuteIsInTheLoadObjectButHasNoBar) {
    const int packets[] = {3, 4, 5, 2, 6, 1, 0, 4, 5, 7};
    for (int i = 0; i < 9; ++i)
        closeMinute(12, 1 + i, packets[i]);
    EXPECT_EQ(counter->windowMinutes(), 9);
    EXPECT_EQ(counter->windowPackets(), 30);
    EXPECT_TRUE(hooks.comments.empty());
    EXPECT_EQ(lineCount(window.calls), 8);  // minute 7 had no packets

    closeMinute(12, 10, packets[9]);
    EXPECT_EQ(hooks.comments, std::vector<std::string>{"37 In 10 Minutes"});
    EXPECT_EQ(counter->windowMinutes(), 0);
    EXPECT_EQ(counter->windowPackets(), 0);
    const auto windowCalls = sinceLastClear(window);
    ASSERT_FALSE(windowCalls.empty());
    EXPECT_EQ(windowCalls.front().kind, Kind::Box);
    EXPECT_EQ(lineCount(windowCalls), 0);

    // The next window starts at its first minute.
    closeMinute(12, 11, 2);
    EXPECT_EQ(counter->windowMinutes(), 1);
    EXPECT_EQ(counter->windowPackets(), 2);
    const auto bars = sinceLastClear(window);
    ASSERT_EQ(lineCount(bars), 1);
    EXPECT_EQ(bars.back().x1, 100 + 190 * 1);
}

TEST_F(LoadCounterTest, WindowRunsAcrossMidnightWithTheLastMinuteOfTheDay) {
    struct Case {
        const char* name;
        int firstMinuteOfDay;  // the window's first minute
    };
    const Case cases[] = {{"day end inside the window", 1435}, {"day end as tenth minute", 1430}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        counter = std::make_unique<LoadCounter>(clock, settings, graphs, view, hooks, ticks);
        hooks.comments.clear();
        int total = 0;
        for (int i = 0; i < 10; ++i) {
            const int m = (c.firstMinuteOfDay + i) % 1440;
            const int packets = m == 1439 ? 20 : 1 + i;
            closeMinute(m / 60, m % 60, packets);
            total += packets;
        }
        EXPECT_EQ(hooks.comments,
                  std::vector<std::string>{std::to_string(total) + " In 10 Minutes"});
    }
}

}  // namespace
}  // namespace bremora::testing
