// The channel's busy share: summed airtime per minute, stored beside the packet count,
// the ten-minute average and the line drawn beside the day graph's caption.
#include <algorithm>
#include <string>

#include "core/stats/busy_text.h"
#include "load_counter_fixture.h"

namespace bremora::testing {
namespace {

// The last busy line drawn on the day graph.
std::string lastBusyLine(const RecordingCanvas& canvas) {
    const auto it = std::find_if(canvas.calls.rbegin(), canvas.calls.rend(), [](const auto& c) {
        return c.kind == RecordingCanvas::Kind::Text && c.text.starts_with("Busy ");
    });
    return it == canvas.calls.rend() ? std::string() : it->text;
}

TEST_F(LoadCounterTest, AMinutesAirtimeIsStoredAsItsBusyShare) {
    tickAt(12, 1, 5);
    clock.setTime(12, 1, 20);
    counter->countPacket("G4ABC", 0.5);
    counter->countPacket("M0XYZ", 1.3);
    EXPECT_DOUBLE_EQ(counter->minuteBusyPercent(), 3.0);
    tickAt(12, 1, 57);
    EXPECT_EQ(counter->minuteStore()[721].busyHundredthsPercent, 300);  // 1.8 s of 60
    EXPECT_EQ(counter->minuteStore()[721].packets, 2);
    // The next minute starts idle.
    EXPECT_EQ(counter->minuteBusyPercent(), 0.0);
}

TEST_F(LoadCounterTest, ABusyShareBeyondTheRangeIsKeptAtItsTop) {
    tickAt(12, 1, 5);
    for (int i = 0; i < 100; ++i)
        counter->countPacket("G4ABC", 60.0);
    tickAt(12, 1, 57);
    EXPECT_EQ(counter->minuteStore()[721].busyHundredthsPercent, 32767);
}

TEST_F(LoadCounterTest, TheDayEndClearsTheBusySharesButNotTheTenMinuteAverage) {
    tickAt(23, 58, 5);
    counter->countPacket("G4ABC", 6.0);
    tickAt(23, 58, 57);
    tickAt(23, 59, 5);
    counter->countPacket("G4ABC", 12.0);
    tickAt(23, 59, 57);
    EXPECT_EQ(counter->minuteStore()[1438].busyHundredthsPercent, 0);
    EXPECT_FALSE(counter->minuteStore()[1438].filled);
    EXPECT_DOUBLE_EQ(counter->recentBusyPercent(), 15.0);  // 10 % and 20 %
}

TEST_F(LoadCounterTest, TheAverageCoversTheLastTenStoredMinutes) {
    EXPECT_EQ(counter->recentBusyPercent(), 0.0);
    for (int minute = 1; minute <= 12; ++minute) {
        tickAt(12, minute, 5);
        // 6 s is 10 % of a minute; the first two minutes are 100 %, then pushed out.
        counter->countPacket("G4ABC", minute <= 2 ? 60.0 : 6.0);
        tickAt(12, minute, 57);
    }
    EXPECT_DOUBLE_EQ(counter->recentBusyPercent(), 10.0);
}

TEST_F(LoadCounterTest, TheBusyLineShowsTheMinuteAndTheTenMinuteAverage) {
    closeMinute(12, 1, 0);
    tickAt(12, 2, 5);
    counter->countPacket("G4ABC", 3.0);
    clock.setTime(12, 2, 6);
    counter->timer2Tick();
    EXPECT_EQ(lastBusyLine(day), "Busy 5.0 %, 10 min 0.0 %");
    tickAt(12, 2, 57);
    EXPECT_EQ(lastBusyLine(day), "Busy 0.0 %, 10 min 2.5 %");
}

// Seconds with the same figures leave the day graph alone; a stored minute's bar, which
// runs up through the busy line's band, has it drawn again.
TEST_F(LoadCounterTest, TheSameBusyFiguresAreNotDrawnAgain) {
    tickAt(12, 2, 5);
    counter->countPacket("G4ABC", 3.0);
    tickAt(12, 2, 6);
    const std::size_t drawn = day.calls.size();
    tickAt(12, 2, 7);
    tickAt(12, 2, 8);
    EXPECT_EQ(day.calls.size(), drawn);
    tickAt(12, 2, 57);
    EXPECT_EQ(lastBusyLine(day), "Busy 0.0 %, 10 min 5.0 %");
    const std::size_t afterRoll = day.calls.size();
    tickAt(12, 3, 5);
    EXPECT_EQ(day.calls.size(), afterRoll);
}

TEST(BusyText, PercentagesWithOneDecimalRoundedHalfUp) {
    EXPECT_EQ(percentText(0.0), "0.0");
    EXPECT_EQ(percentText(-3.0), "0.0");
    EXPECT_EQ(percentText(3.25), "3.3");
    EXPECT_EQ(percentText(12.34), "12.3");
    EXPECT_EQ(percentText(std::int16_t{321}), "3.2");
    EXPECT_EQ(percentText(std::int16_t{325}), "3.3");
    EXPECT_EQ(percentText(std::int16_t{32767}), "327.7");
    EXPECT_EQ(percentText(std::int16_t{-5}), "0.0");
}

}  // namespace
}  // namespace bremora::testing
