// The one-second tick sleeps while nothing needs it. A form driven as the window
// system's timer drives it (a tick, then a sleep of the seconds the form asks for, cut
// short to a second when something asks for ticks) draws, stores and reconnects exactly
// as a form ticked every second, with a few ticks a minute while the link is up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/main_form.h"
#include "support/agw_frame.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"
#include "support/recording_main_view.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::FakeClock;
using testing::RecordingCanvas;

TEST(SecondTicksRule, SleepsToTheSecondsTheRollOverWatches) {
    struct Case {
        int second;
        int seconds;
    };
    for (const Case c : {Case{0, 2}, {1, 1}, {2, 55}, {30, 27}, {56, 1}, {57, 5}, {59, 3}}) {
        SecondTicks ticks;
        EXPECT_EQ(ticks.secondsToNextTick(c.second), c.seconds) << c.second;
    }
}

TEST(SecondTicksRule, AskingWakesOnceAndMeansTheNextSecond) {
    SecondTicks ticks;
    int wakes = 0;
    ticks.setWake([&] { ++wakes; });
    ticks.want();
    ticks.want();
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(ticks.secondsToNextTick(30), 1);
    ticks.tickStarted();
    EXPECT_EQ(ticks.secondsToNextTick(31), 26);  // asked for one tick only
    ticks.want();
    EXPECT_EQ(wakes, 2);
}

// One form with its own folder, view and engine, on its own clock.
struct Station {
    Station(const fs::path& folder, DateTime start) : clock(start) {
        fs::create_directories(folder);
        std::ofstream(folder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=G4ABC-5\r\nTX_BEACON=FALSE\r\nPROBE_ENABLED=FALSE\r\n";
        form = std::make_unique<MainForm>(folder, clock, view, transport);
        form->startUp();
    }
    FakeClock clock;
    testing::RecordingMainView view;
    testing::RecordingTransport transport;
    std::unique_ptr<MainForm> form;
};

std::string heardFrame(const std::string& source) {
    const std::string text = " 1:Fm " + source +
                             " To APRS Via WIDE1-1 <UI pid=F0 Len=20 PF=0 >[12:00:20]\r"
                             "!5241.00N/00230.00W-\r";
    return testing::agwFrameBytes('U', text + std::string(1, '\0'));
}

bool sameCalls(const RecordingCanvas& a, const RecordingCanvas& b) {
    if (a.calls.size() != b.calls.size())
        return false;
    for (std::size_t i = 0; i < a.calls.size(); ++i) {
        const auto& x = a.calls[i];
        const auto& y = b.calls[i];
        if (x.kind != y.kind || x.x1 != y.x1 || x.y1 != y.y1 || x.x2 != y.x2 || x.y2 != y.y2 ||
            x.text != y.text)
            return false;
    }
    return true;
}

class SleepingTick : public testing::ProgramFolderTest {
  protected:
    static constexpr DateTime kStart{2026, 12, 13, 12, 0, 30};

    // Twelve minutes: packets now and then, the engine lost and found again, and a
    // frame that stays incomplete.
    void play(Station& station, bool sleeping) {
        std::map<int, std::vector<std::string>> packets{{15, {"G4ABC-7"}},
                                                        {100, {"M0XYZ", "M0XYZ", "G4ABC-7"}},
                                                        {163, {"2E0AAA"}},
                                                        {400, {"G4ABC-7"}},
                                                        {401, {"M0XYZ"}}};
        int nextTick = 1;
        ticksWhileUp = 0;
        station.form->secondTicks().setWake([&] {
            if (sleeping && nextTick > elapsed_ + 1)
                nextTick = elapsed_ + 1;
        });
        station.transport.connected = true;
        station.form->agwLink().connected();
        for (elapsed_ = 0; elapsed_ <= 12 * 60; ++elapsed_) {
            station.clock.set(fromSeconds(toSeconds(kStart) + elapsed_));
            if (elapsed_ == nextTick) {
                station.form->secondTicks().tickStarted();
                station.form->timer2Tick();
                if (elapsed_ < 200 || (elapsed_ >= 300 && elapsed_ < 500))
                    ++ticksWhileUp;
                nextTick +=
                    sleeping
                        ? station.form->secondTicks().secondsToNextTick(station.clock.now().second)
                        : 1;
            }
            for (const auto& source : packets[elapsed_])
                station.form->agwLink().dataArrived(heardFrame(source));
            if (elapsed_ == 200)
                station.form->agwLink().error("Connection refused");  // tried again 30 s later
            if (elapsed_ == 300)
                station.form->agwLink().connected();
            if (elapsed_ == 500)  // half a header: the link is dropped 30 s later
                station.form->agwLink().dataArrived(std::string(20, '\0'));
            if (elapsed_ == 529)
                connectCallsBeforeStall = station.transport.connectCalls;
        }
    }

    int elapsed_ = 0;
    // Ticks while the link was up with no frame left incomplete.
    int ticksWhileUp = 0;
    int connectCallsBeforeStall = 0;
};

TEST_F(SleepingTick, DrawsStoresAndReconnectsAsEverySecondWithFewTicks) {
    Station everySecond(folder / "a", kStart);
    Station sleeping(folder / "b", kStart);
    play(everySecond, false);
    const int everySecondTicks = ticksWhileUp;
    const int callsBeforeStallA = connectCallsBeforeStall;
    play(sleeping, true);

    EXPECT_TRUE(sameCalls(everySecond.view.day, sleeping.view.day));
    EXPECT_TRUE(sameCalls(everySecond.view.window, sleeping.view.window));
    EXPECT_TRUE(sameCalls(everySecond.view.distribution, sleeping.view.distribution));
    EXPECT_EQ(everySecond.view.statuses, sleeping.view.statuses);
    EXPECT_EQ(everySecond.transport.connectCalls, sleeping.transport.connectCalls);
    EXPECT_EQ(connectCallsBeforeStall, callsBeforeStallA);
    const auto& a = everySecond.form->loadCounter().minuteStore();
    const auto& b = sleeping.form->loadCounter().minuteStore();
    int stored = 0;
    for (std::size_t m = 0; m < a.size(); ++m) {
        EXPECT_EQ(a[m].filled, b[m].filled) << m;
        EXPECT_EQ(a[m].packets, b[m].packets) << m;
        EXPECT_EQ(a[m].busyHundredthsPercent, b[m].busyHundredthsPercent) << m;
        stored += b[m].filled ? 1 : 0;
    }
    EXPECT_EQ(stored, 11);  // 12:01 to 12:11; the start at 12:00:30 missed the arming
    EXPECT_EQ(testing::readFile(folder / "a" / "bremora.day"),
              testing::readFile(folder / "b" / "bremora.day"));
    EXPECT_EQ(everySecondTicks, 399);
    // While the link is up and whole: two a minute and one after each second with
    // packets. A link being timed (an attempt, a wait, an incomplete frame) ticks on.
    EXPECT_LE(ticksWhileUp, 2 * 7 + 4 + 2);
}

}  // namespace
}  // namespace bremora
