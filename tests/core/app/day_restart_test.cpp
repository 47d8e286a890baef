// A restart (update, power cut, reboot) in the middle of the day: the store, its graph
// and the 10-minute window carry on from the day file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/app/main_form.h"
#include "support/agw_frame.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"
#include "support/recording_main_view.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::RecordingCanvas;

// Wraps a monitor text in an engine frame of kind 'U', the kind the link reads as monitored
// traffic.
std::string engineFrame(const std::string& monitor) {
    return testing::agwFrameBytes('U', monitor);
}

// The path has one used digipeater, N0DIG-2*, which is why the probe heard this way shows up in
// hop bucket 1 in the first test below.
std::string heard(const std::string& source, const std::string& info) {
    return engineFrame(" 1:Fm " + source + " To APRS Via N0DIG-2*,WIDE2-1 <UI pid=F0 Len=40 >" +
                       "[12:00:00]\r" + info + "\r");
}

class DayRestart : public testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Written before every test, so each program started in a test reads the same station.
        std::ofstream(folder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=G4XBR-5\r\nLATITUDE=5241.00N\r\n";
    }

    // A fresh program: new view, new engine link, the same folder and clock.
    void startProgram() {
        // The old form is dropped first because it holds the view and transport by reference, and
        // they are replaced next.
        form.reset();
        view = std::make_unique<testing::RecordingMainView>();
        transport = std::make_unique<testing::RecordingTransport>();
        form = std::make_unique<MainForm>(folder, clock, *view, *transport);
        form->startUp();
        transport->connected = true;
    }

    // One minute: armed at :05, `packets` heard at :20, closed at :57.
    void runMinute(int hour, int minute, int packets) {
        clock.setTime(hour, minute, 5);
        form->timer2Tick();
        clock.setTime(hour, minute, 20);
        for (int i = 0; i < packets; ++i)
            form->agwLink().dataArrived(heard("N0CALL-1", "!5241.00N/00230.00W-Test"));
        // The tick at :57 stores the minute in the slot numbered hour * 60 + minute, e.g. 12:01 is
        // slot 721 and 12:03 is slot 723.
        clock.setTime(hour, minute, 57);
        form->timer2Tick();
    }

    std::vector<std::string> loadObjectsSent() const {
        std::vector<std::string> comments;
        for (const std::string& frame : transport->sent) {
            const auto at = frame.find(" In 10 Minutes");
            // rfind from the character before " In" finds the space before the count, so the text
            // kept starts at the count, e.g. "16 In 10 Minutes".
            if (at != std::string::npos)
                comments.push_back(frame.substr(frame.rfind(' ', at - 1) + 1));
        }
        return comments;
    }

    // The plot areas drawn; the band of the busy line, redrawn every second, is not one.
    static long boxes(const RecordingCanvas& canvas) {
        return std::count_if(canvas.calls.begin(), canvas.calls.end(), [](const auto& call) {
            // Plot areas are told from that band by their lower edge lying below y 250.
            return call.kind == RecordingCanvas::Kind::Box && call.y2 > 250;
        });
    }

    // Starts at 12:00:30, half a minute before 12:01, the first minute runMinute stores.
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 30}};
    std::unique_ptr<testing::RecordingMainView> view;
    std::unique_ptr<testing::RecordingTransport> transport;
    std::unique_ptr<MainForm> form;
};

TEST_F(DayRestart, ARestartMidDayCarriesOnWithTheStoreTheGraphsAndTheWindow) {
    startProgram();
    // Heard at 12:00:30, before 12:01 is armed; the checks below find it counted in slot 721
    // together with the three packets of 12:01.
    form->agwLink().dataArrived(heard("N0PRB-1", "=5241.00N/00230.00W#PHG50304/Probe Enabled"));
    runMinute(12, 1, 3);
    runMinute(12, 2, 0);
    runMinute(12, 3, 5);
    // Copied by value, because the restart destroys this form and its store.
    const MinuteStore before = form->loadCounter().minuteStore();
    const long dayBoxesBefore = boxes(view->day);
    const long windowBoxesBefore = boxes(view->window);

    clock.setTime(12, 6, 40);  // down for three minutes
    startProgram();
    // A day file of today's date loads without any message.
    EXPECT_TRUE(view->messages.empty());
    const MinuteStore& after = form->loadCounter().minuteStore();
    // Every slot is compared, filled or not; ASSERT on filled stops at the first slot that
    // differs.
    for (int m = 0; m < 1441; ++m) {
        ASSERT_EQ(after[m].filled, before[m].filled) << m;
        EXPECT_EQ(after[m].packets, before[m].packets) << m;
        EXPECT_EQ(after[m].topUser, before[m].topUser) << m;
        EXPECT_EQ(after[m].topTotal, before[m].topTotal) << m;
        EXPECT_EQ(after[m].hopReliability, before[m].hopReliability) << m;
        for (std::size_t j = 0; j < kHopBuckets; ++j)
            EXPECT_EQ(after[m].hopStationText(j), before[m].hopStationText(j)) << m;
    }
    EXPECT_EQ(after[721].packets, 4);  // the probe and three more
    EXPECT_EQ(after[723].topUser, "N0CALL-1");
    EXPECT_EQ(after[721].hopStationText(1), "N0PRB-1  (100%) ");
    // The same bars as before the restart, on freshly drawn axes.
    EXPECT_EQ(boxes(view->day), dayBoxesBefore);
    EXPECT_EQ(boxes(view->window), windowBoxesBefore);
    // The window holds 12:01 to 12:03: three minutes and 4 + 0 + 5 = 9 packets.
    EXPECT_EQ(form->loadCounter().windowMinutes(), 3);
    EXPECT_EQ(form->loadCounter().windowPackets(), 9);

    // The window that began before the restart closes after seven more minutes.
    for (int minute = 7; minute < 14; ++minute)
        runMinute(12, minute, 1);
    // Seven more minutes of one packet each close the window at ten minutes: 9 + 7 = 16, sent
    // once.
    EXPECT_EQ(loadObjectsSent(), std::vector<std::string>{"16 In 10 Minutes"});
    // The minutes after the restart leave the stored 12:01 untouched.
    EXPECT_EQ(form->loadCounter().minuteStore()[721].packets, 4);
}

TEST_F(DayRestart, AStoreOfAnEarlierDayIsNotCarriedOn) {
    startProgram();
    runMinute(12, 1, 3);
    // The next day: the saved store is of 13 December and is not loaded, nor is the window that
    // began that day.
    clock.set({2026, 12, 14, 9, 0, 30});
    startProgram();
    for (const MinuteSlot& slot : form->loadCounter().minuteStore())
        EXPECT_FALSE(slot.filled);
    EXPECT_EQ(form->loadCounter().windowMinutes(), 0);
}

TEST_F(DayRestart, AfterTheDayEndTheSavedDayIsTheNextOne) {
    startProgram();
    runMinute(23, 58, 2);
    runMinute(23, 59, 3);
    // 00:01:30 on the 14th: the minutes 23:58 and 23:59 belong to the 13th, so no slot is filled.
    clock.set({2026, 12, 14, 0, 1, 30});
    startProgram();
    for (const MinuteSlot& slot : form->loadCounter().minuteStore())
        EXPECT_FALSE(slot.filled);
    // The window runs on across midnight, and across the restart.
    EXPECT_EQ(form->loadCounter().windowMinutes(), 2);
    // The window still holds 23:58 and 23:59: 2 minutes, 2 + 3 = 5 packets.
    EXPECT_EQ(form->loadCounter().windowPackets(), 5);
}

TEST_F(DayRestart, ADamagedDayFileIsSetAsideAndSaid) {
    const std::string garbage = "BRMDAY\x01\x00garbage that is no day";
    std::ofstream(folder / "bremora.day", std::ios::binary) << garbage;
    startProgram();
    const std::string message =
        "bremora.day is damaged or not a day file of Bremora; it was renamed bremora.day.bad, "
        "and the day starts empty";
    // The same text goes to a message box and to the status line.
    EXPECT_EQ(view->messages, std::vector<std::string>{message});
    EXPECT_NE(std::find(view->statuses.begin(), view->statuses.end(), message),
              view->statuses.end());
    std::ifstream aside(folder / "bremora.day.bad", std::ios::binary);
    // The file set aside keeps its bytes unchanged.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), garbage);
    EXPECT_FALSE(fs::exists(folder / "bremora.day"));

    // After the damaged file is set aside, a new day file is written, and the next start reads it
    // without a message.
    runMinute(12, 1, 1);
    clock.setTime(12, 2, 30);
    startProgram();
    EXPECT_TRUE(view->messages.empty());
    // Slot 721 is 12:01, the minute stored before the second restart.
    EXPECT_EQ(form->loadCounter().minuteStore()[721].packets, 1);
}

// A clean stop (closing the window, or SIGTERM in headless mode) 20 s into a minute.
TEST_F(DayRestart, AStopMidMinuteIsCarriedOnByAStartWithinThatMinute) {
    startProgram();
    runMinute(12, 1, 2);
    clock.setTime(12, 2, 5);
    form->timer2Tick();
    clock.setTime(12, 2, 20);
    for (int i = 0; i < 3; ++i)
        form->agwLink().dataArrived(heard("N0CALL-1", "!5241.00N/00230.00W-Test"));
    // Stopped at 12:02:20 with three packets in the open minute 12:02.
    form->unload();

    clock.setTime(12, 2, 30);
    // Started again at 12:02:30, inside the same minute, so the kept packets count towards it.
    startProgram();
    EXPECT_TRUE(view->messages.empty());
    form->agwLink().dataArrived(heard("G4ABC", "!5241.00N/00230.00W-Test"));
    clock.setTime(12, 2, 57);
    form->timer2Tick();
    const MinuteSlot& slot = form->loadCounter().minuteStore()[722];
    ASSERT_TRUE(slot.filled);
    // Three kept packets and one new one: 3 + 1 = 4, and N0CALL-1 stays the top user with its 3.
    EXPECT_EQ(slot.packets, 4);
    EXPECT_EQ(slot.topUser, "N0CALL-1");
    EXPECT_EQ(slot.topTotal, 3);
    // The minute closed before the stop keeps its own count.
    EXPECT_EQ(form->loadCounter().minuteStore()[721].packets, 2);
}

TEST_F(DayRestart, AMinuteKeptAtAStopIsStoredWhenTheProgramStartsLater) {
    startProgram();
    clock.setTime(12, 2, 20);
    for (int i = 0; i < 3; ++i)
        form->agwLink().dataArrived(heard("N0CALL-1", "!5241.00N/00230.00W-Test"));
    form->unload();

    // Started three minutes after the stop: the kept minute 12:02 goes into slot 722 at start-up,
    // and the running minute starts from nothing.
    clock.setTime(12, 5, 30);
    startProgram();
    const MinuteSlot& slot = form->loadCounter().minuteStore()[722];
    ASSERT_TRUE(slot.filled);
    EXPECT_EQ(slot.packets, 3);
    EXPECT_EQ(slot.topUser, "N0CALL-1");
    // The kept packets are not counted a second time in the current minute.
    EXPECT_EQ(form->loadCounter().minutePackets(), 0);
}

// Between two stops only the new minute is written, not the whole day again.
TEST_F(DayRestart, EachRollOverAppendsItsMinuteAndACrashKeepsWhatWasAppended) {
    startProgram();
    runMinute(12, 1, 2);
    const auto readAll = [this](const char* name) {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string dayFile = readAll("bremora.day");
    const std::size_t journalSize = readAll("bremora.day.journal").size();
    runMinute(12, 2, 5);
    runMinute(12, 3, 1);
    // The day file is left as it was after 12:01; each later minute only makes the journal grow.
    EXPECT_EQ(readAll("bremora.day"), dayFile);
    EXPECT_GT(readAll("bremora.day.journal").size(), journalSize);

    // Killed: no stop, the last record half written.
    const std::string journal = readAll("bremora.day.journal");
    // Cutting 5 bytes leaves the record of 12:03 half written; the start keeps 12:01 and 12:02 and
    // drops the broken record without a message.
    std::ofstream(folder / "bremora.day.journal", std::ios::binary | std::ios::trunc)
        << journal.substr(0, journal.size() - 5);
    clock.setTime(12, 4, 30);
    startProgram();
    EXPECT_TRUE(view->messages.empty());
    const MinuteStore& store = form->loadCounter().minuteStore();
    EXPECT_EQ(store[721].packets, 2);
    EXPECT_EQ(store[722].packets, 5);
    EXPECT_FALSE(store[723].filled);
}

TEST_F(DayRestart, ADayFileOfALaterDateIsSetAsideAndSaid) {
    clock.set({2026, 12, 14, 12, 0, 30});
    startProgram();
    runMinute(12, 1, 2);
    // The form is destroyed before the file is read, so the copy taken is what it left on disk.
    form.reset();
    std::ifstream in(folder / "bremora.day", std::ios::binary);
    const std::string later(std::istreambuf_iterator<char>(in), {});

    clock.set({2026, 12, 13, 12, 5, 30});  // the clock was set back a day
    startProgram();
    const std::string message =
        "bremora.day is of a later date (2026-12-14) than today: the clock was set back or the "
        "file is another station's; it was renamed bremora.day.bad, and the day starts empty";
    EXPECT_EQ(view->messages, std::vector<std::string>{message});
    std::ifstream aside(folder / "bremora.day.bad", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), later);
    // The file of a later date is not loaded, so no slot is filled.
    for (const MinuteSlot& slot : form->loadCounter().minuteStore())
        EXPECT_FALSE(slot.filled);
}

}  // namespace
}  // namespace bremora
