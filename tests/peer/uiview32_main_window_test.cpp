// The main window with COMMS "UI-View32" and the stand-in bridge: packets served by the
// bridge fill the window as engine packets do, and UI-View32's closing ends the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "gui/widgets/line_list.h"
#include "gui/windows/main_window.h"
#include "peer/direwolf_peer.h"
#include "peer/uiview32_standin_bridge.h"
#include "support/clocked_main_window.h"

namespace bremora::gui {
namespace {

namespace fs = std::filesystem;
using testing::StandInBridge;
using testing::waitFor;

// The main window runs with its clock fixed at 12:00:30. Every test needs the bridge listening, so
// SetUp asserts it.
class UiView32WindowTest : public testing::ClockedMainWindowTest {
  protected:
    UiView32WindowTest() : ClockedMainWindowTest({2026, 12, 13, 12, 0, 30}) {}
    void SetUp() override {
        ClockedMainWindowTest::SetUp();
        ASSERT_TRUE(bridge.listen());
    }

    void startWindow(std::uint16_t port) {
        ClockedMainWindowTest::startWindow(
            "CALLSIGN=G4XBR-7\r\nCOMMS=UI-View32\r\nLATITUDE=5241.00N\r\n"
            "LONGITUDE=00230.00W\r\nUIVIEW32_BRIDGE=127.0.0.1:" +
            std::to_string(port) + "\r\n");
    }

    // Serves the items of one minute of the fake clock, each in its own second, and
    // closes the minute unless told otherwise.
    void serveMinute(int minute, const std::vector<std::string>& items, bool close = true) {
        // A tick at second 5 comes before the minute's items and another at second 57 after them.
        // Items fall on seconds 6, 10, 14 and so on, capped at 56 so they stay inside the minute.
        clock.setTime(12, minute, 5);
        window->form().timer2Tick();
        int second = 6;
        for (const std::string& served : items) {
            clock.setTime(12, minute, second);
            second = std::min(second + 4, 56);
            const int before = window->form().loadCounter().minutePackets();
            bridge.serveItem(served);
            // Each item must be counted before the clock moves, so it lands in the intended
            // second.
            ASSERT_TRUE(waitFor(
                [&] { return window->form().loadCounter().minutePackets() == before + 1; }, 5000));
        }
        if (!close)
            return;
        clock.setTime(12, minute, 57);
        window->form().timer2Tick();
    }

    StandInBridge bridge;
};

// Builds a monitor-form item on Port=1 with CR LF after the header line and after the info.
std::string item(const std::string& time, const std::string& header, const std::string& info) {
    return time + " " + header + " Port=1\r\n" + info + "\r\n";
}

TEST_F(UiView32WindowTest, BridgePacketsFillTheWindowAndTheObjectsArePlaced) {
    startWindow(bridge.port());
    ASSERT_TRUE(waitFor([this] { return bridge.requestsOfKind('A').size() == 1; }, 5000));
    for (int minute = 1; minute <= 10; ++minute) {
        std::vector<std::string> items;
        // The item count varies per minute: minute 1 gives 3 + 7 % 11 = 10 items, minute 10 gives
        // 3 + 70 % 11 = 7.
        for (int i = 0; i < 3 + (minute * 7) % 11; ++i) {
            items.push_back(item("12:0" + std::to_string(minute % 10) + ":10",
                                 "G" + std::to_string(i) + "ABC-9>APRS,WIDE2-1",
                                 "!5241.00N/00230.00W>mobile " + std::to_string(i)));
        }
        // In minutes 4 to 6 a BREMORA load object from N0MON-n and a probe beacon from N0PRB-n are
        // added, one of each per minute. That is three of each, matching the list counts checked
        // below.
        if (minute >= 4 && minute <= 6) {
            const std::string n = std::to_string(minute - 3);
            items.push_back(
                item("12:04:20", "N0MON-" + n + ">APRS,WIDE2-1",
                     ";BREMORA  *111654z5231.00N\\00210.00W? 3" + n + " In 10 Minutes"));
            items.push_back(item("12:04:30", "N0PRB-" + n + ">APRS,N0DIG-2*,WIDE2-1",
                                 "=5241.00N/00230.00W#PHG50304/Probe Enabled"));
        }
        // Minute 10 is left open so the test can close it itself and watch the object it sends.
        serveMinute(minute, items, minute < 10);
    }
    EXPECT_EQ(window->monitorList()->count(), 3);
    EXPECT_EQ(window->probeList()->count(), 3);
    // The index counts minutes from midnight: 12 * 60 + 9 = 729 is 12:09, the last minute closed
    // so far.
    EXPECT_TRUE(window->form().loadCounter().minuteStore()[12 * 60 + 9].filled);

    if (const char* shots = getenv("BREMORA_SCREENSHOT_DIR"))
        window->grab().save(QString::fromLocal8Bit(shots) + "/uiview32-link.png");

    // Closing minute 10 makes ten stored minutes. The load object sent then carries a count other
    // than "0 ", because packets were heard.
    clock.setTime(12, 10, 57);
    window->form().timer2Tick();
    // The tenth stored minute sent the load object with the count of ten minutes.
    ASSERT_TRUE(waitFor([this] { return bridge.requestsOfKind('O').size() == 1; }, 5000));
    EXPECT_EQ(bridge.requestsOfKind('O')[0].memberText(13), "BREMORA");
    const std::string comment = bridge.requestsOfKind('O')[0].memberText(20);
    EXPECT_TRUE(comment.ends_with(" In 10 Minutes")) << comment;
    EXPECT_NE(comment.substr(0, 2), "0 ") << comment;

    // A test beacon sends the load object with "0 In 10 Minutes" and the own callsign at 52.6833,
    // -2.5, after the object already sent.
    window->form().testBeaconClick();
    ASSERT_TRUE(waitFor([this] { return bridge.requestsOfKind('O').size() == 3; }, 5000));
    const auto objects = bridge.requestsOfKind('O');
    EXPECT_EQ(objects[1].memberText(13), "BREMORA");
    EXPECT_EQ(objects[1].memberText(20), "0 In 10 Minutes");
    EXPECT_EQ(objects[2].memberText(13), "G4XBR-7");
    EXPECT_NEAR(objects[2].memberFloat(16), 52.6833, 1e-3);
    EXPECT_NEAR(objects[2].memberFloat(18), -2.5, 1e-3);

    // Closing the window withdraws both objects.
    window->close();
    ASSERT_TRUE(waitFor([this] { return bridge.requestsOfKind('W').size() == 2; }, 5000));
    EXPECT_EQ(bridge.requestsOfKind('W')[0].text, "BREMORA");
    EXPECT_EQ(bridge.requestsOfKind('W')[1].text, "G4XBR-7");
}

TEST_F(UiView32WindowTest, UiView32ClosingEndsTheProgramWithoutWithdrawals) {
    startWindow(bridge.port());
    ASSERT_TRUE(waitFor([this] { return bridge.requestsOfKind('A').size() == 1; }, 5000));
    // If the program never ends, the timer leaves the event loop with 1 after 10 s, so the test
    // fails rather than hangs.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(10000);
    bridge.sendClosing();
    // The program's own event loop: it ends with 0 when the program is ended.
    EXPECT_EQ(QApplication::exec(), 0);
    giveUp.stop();
    // Closing the window after UI-View32's closing must send no withdrawal.
    window->close();
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(bridge.requestsOfKind('W').empty());
}

// The message box is found as a child of the window. It must show plain text with only an Ok
// button, and the window stays open.
TEST_F(UiView32WindowTest, NoBridgeShowsTheMessageBox) {
    startWindow(StandInBridge::refusingPort());
    QMessageBox* box = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            box = window->findChild<QMessageBox*>();
            return box != nullptr;
        },
        5000));
    EXPECT_EQ(box->text(), "Problem communicating with UI-View32, check set-up");
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace bremora::gui
