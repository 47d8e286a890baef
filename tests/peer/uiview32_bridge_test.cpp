// The UI-View32 links over a real TCP connection to the stand-in bridge.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "core/app/main_form.h"
#include "gui/links/uiview32_bridge.h"
#include "gui/windows/main_window.h"
#include "peer/direwolf_peer.h"
#include "peer/uiview32_standin_bridge.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"
#include "support/recording_main_view.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::StandInBridge;
using testing::waitFor;

// A monitor-form item: time, header with its path, "Port=1", CR LF, then the info field and a
// closing CR LF. Each serving of it counts one packet, which is how later tests check that the
// form still decodes after a restart or a failure.
const std::string kMonitorItem =
    "22:34:56 N0CALL-1>APRS,N0DIG-2*,WIDE2-1 Port=1\r\n!5241.00N/00230.00W-Test\r\n";

// The fixture implements UiView32BridgeEvents privately, so the gui bridge reports to the fixture
// rather than to a window. Text changes go on to the form, closings and message boxes are recorded
// for assertions, and statuses reach the recording view.
class UiView32BridgeTest : public testing::ProgramFolderTest, private UiView32BridgeEvents {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Every test needs the fixture's bridge listening, so a failed listen stops the test here.
        ASSERT_TRUE(bridge.listen());
    }
    void TearDown() override {
        // The form was built with a pointer to the socket's link, so it is destroyed before the
        // socket that holds that link.
        form.reset();
        socket.reset();
        ProgramFolderTest::TearDown();
    }

    // Starts the main form with COMMS "UI-View32" and the bridge on `port`.
    void startForm(const std::string& moreSettings = "", std::uint16_t port = 0) {
        // CR LF lines in binary mode, as the settings file is read. A port of 0 means the
        // fixture's own bridge. The extra settings come last, for example "BREM_CALL=MON1\r\n".
        std::ofstream(folder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=G4XBR-7\r\nCOMMS=UI-View32\r\nUIVIEW32_BRIDGE=127.0.0.1:"
            << (port != 0 ? port : bridge.port()) << "\r\n"
            << moreSettings;
        // The form is only created on the next line, so the getter looks up the form's settings
        // each time it is called instead of taking them now.
        socket = std::make_unique<gui::UiView32Bridge>(
            static_cast<UiView32BridgeEvents&>(*this),
            [this]() -> const Settings& { return form->settings(); });
        // agw is a recording transport. Passing the bridge link makes the form talk to the bridge,
        // and the first test checks that agw is never asked to connect.
        form = std::make_unique<MainForm>(folder, clock, view, agw, &socket->link());
        form->startUp();
    }
    // Started, and the bridge has taken the requests of the start.
    void startLinked(const std::string& moreSettings = "") {
        startForm(moreSettings);
        // One 'A' request marks the start as taken. In the first test the requests are then 'H',
        // 'L' and a third, so by elimination the third is the 'A' one.
        ASSERT_TRUE(waitFor([this] { return bridge.requestsOfKind('A').size() == 1; }, 5000));
    }

    // UiView32BridgeEvents, as the main window would have them.
    void uiView32TextChanged(const std::string& text) override {
        form->uiView32Source().textChanged(text);
    }
    // Counted so a test can demand exactly one closing report.
    void uiView32IsClosing() override { ++closingCalls; }
    void showMessageBox(const std::string& text) override { messageBoxes.push_back(text); }
    void setStatus(const std::string& text) override { view.setStatus(text); }

    StandInBridge bridge;
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 30}};
    testing::RecordingMainView view;
    // Passed as the AGW transport only because MainForm needs one; with COMMS set to UI-View32 it
    // must stay unused.
    testing::RecordingTransport agw;
    std::unique_ptr<gui::UiView32Bridge> socket;
    // Declared after the socket, so member destruction also removes the form first.
    std::unique_ptr<MainForm> form;
    int closingCalls = 0;
    std::vector<std::string> messageBoxes;
};

TEST_F(UiView32BridgeTest, TheStartAsksForTheMonitorItemAndTheObjects) {
    startLinked();
    ASSERT_EQ(bridge.requests.size(), 3u);
    for (const auto& request : bridge.requests)
        EXPECT_TRUE(request.wellFormed) << request.kind;
    EXPECT_EQ(bridge.requests[0].kind, 'H');
    EXPECT_EQ(bridge.requests[1].kind, 'L');
    EXPECT_EQ(bridge.requests[1].text, "UIVIEW32|UIVData");
    EXPECT_EQ(bridge.requests[1].item, "labDDE");
    EXPECT_EQ(bridge.requests[1].mode, 1);
    ASSERT_EQ(bridge.requests[2].members.size(), 1u);
    // The third start request sets a single member, position 25, to true.
    EXPECT_EQ(bridge.requests[2].members[0].position, 25);
    EXPECT_EQ(std::get<bool>(bridge.requests[2].members[0].value), true);
    // With COMMS "UI-View32" the engine link is never opened.
    EXPECT_EQ(agw.connectCalls, 0);
}

// Two items from two different calls, so two packets are counted in the current minute.
TEST_F(UiView32BridgeTest, AnItemInMonitorFormIsCountedAndShown) {
    startLinked();
    bridge.serveItem(kMonitorItem);
    // Lone line feeds are made CR LF before decoding.
    bridge.serveItem("22:34:57 N0CALL-2>APRS Port=1\n>Status\n");
    ASSERT_TRUE(waitFor([this] { return form->loadCounter().minutePackets() == 2; }, 5000));
    EXPECT_EQ(form->loadCounter().topUserCount(), 2);
    EXPECT_TRUE(view.lampLit);
    EXPECT_NE(std::find(view.statuses.begin(), view.statuses.end(), kMonitorItem),
              view.statuses.end());
    // The second item was served with lone LFs and is shown with CR LF, so the conversion happens
    // before the text reaches the view.
    EXPECT_EQ(view.lastStatus(), "22:34:57 N0CALL-2>APRS Port=1\r\n>Status\r\n");
}

// Settings text for the own position and the decimal degrees expected in the objects.
struct PositionCase {
    const char* latitude;
    const char* longitude;
    float expectedLatitude;
    float expectedLongitude;
};

TEST_F(UiView32BridgeTest, TheBeaconsArriveAsObjectsAtTheOwnPosition) {
    // Worked numbers: 5241.00N is 52 + 41/60 = 52.6833, and 00230.00W is -(2 + 30/60) = -2.5.
    const PositionCase cases[] = {
        {"5241.00N", "00230.00W", 52.6833f, -2.5f},
        // A decimal comma, as the settings file keeps it.
        {"5241|00N", "00230|00W", 52.6833f, -2.5f},
        // On the equator: 0/0 itself is no station and sends nothing.
        {"0000.00N", "00230.00W", 0.0f, -2.5f},
    };
    // Each case starts a new form and socket on the same bridge. The request list is cleared
    // first, so the waits for one 'A' and two 'O' requests count only this case.
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.latitude);
        bridge.requests.clear();
        startLinked(std::string("BREM_CALL=MON1\r\nLATITUDE=") + c.latitude +
                    "\r\nLONGITUDE=" + c.longitude + "\r\n");
        form->testBeaconClick();
        ASSERT_TRUE(waitFor([this] { return bridge.requestsOfKind('O').size() == 2; }, 5000));
        const auto objects = bridge.requestsOfKind('O');
        // The load object by BREM_CALL, then the probe beacon by CALLSIGN.
        EXPECT_EQ(objects[0].memberText(13), "MON1");
        EXPECT_EQ(objects[0].memberText(20), "0 In 10 Minutes");
        EXPECT_EQ(objects[1].memberText(13), "G4XBR-7");
        EXPECT_EQ(objects[1].memberText(20), "PHG50304/Probe Enabled");
        for (const auto& object : objects) {
            EXPECT_TRUE(object.wellFormed);
            EXPECT_TRUE(object.flag);
            // The expected 52.6833 is rounded, so positions are compared within 1e-3.
            EXPECT_NEAR(object.memberFloat(16), c.expectedLatitude, 1e-3);
            EXPECT_NEAR(object.memberFloat(18), c.expectedLongitude, 1e-3);
            std::vector<int> order;
            for (const auto& member : object.members)
                order.push_back(member.position);
            EXPECT_EQ(order, (std::vector<int>{13, 16, 18, 20, 14, 23, 9, 11, 7}));
            EXPECT_EQ(object.memberText(14), "?");
            EXPECT_EQ(object.memberText(23), "\\");
            // Following the order checked above, members[6] and members[7] are positions 9 and 11,
            // and members[8] is position 7.
            EXPECT_EQ(std::get<std::int16_t>(object.members[6].value), -32768);
            EXPECT_EQ(std::get<std::int16_t>(object.members[7].value), -32768);
            EXPECT_EQ(std::get<bool>(object.members[8].value), true);
        }
    }
}

// The load object was sent under BREM_CALL "MON1", yet the first withdrawal names "BREMORA". The
// callsign follows it, and both have the flag cleared.
TEST_F(UiView32BridgeTest, UnloadWithdrawsBremoraThenTheCallsign) {
    startLinked("BREM_CALL=MON1\r\n");
    form->unload();
    // Sent at once: the program ends right after the unload.
    ASSERT_TRUE(waitFor([this] { return bridge.requestsOfKind('W').size() == 2; }, 5000));
    const auto withdrawals = bridge.requestsOfKind('W');
    EXPECT_EQ(withdrawals[0].text, "BREMORA");
    EXPECT_EQ(withdrawals[1].text, "G4XBR-7");
    EXPECT_FALSE(withdrawals[0].flag);
    EXPECT_FALSE(withdrawals[1].flag);
}

// A second start sends a second 'A' and 'L'. The bridge then has only one connection open, and the
// new 'L' arrives on connection 2, so the old connection has closed. Items served afterwards are
// still counted.
TEST_F(UiView32BridgeTest, ASecondStartSetsTheLinkUpAnew) {
    startLinked();
    form->startUpComms();
    ASSERT_TRUE(waitFor([this] { return bridge.requestsOfKind('A').size() == 2; }, 5000));
    ASSERT_TRUE(waitFor([this] { return bridge.connectionsOpen() == 1; }, 5000));
    const auto links = bridge.requestsOfKind('L');
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[1].connection, 2);
    bridge.serveItem(kMonitorItem);
    ASSERT_TRUE(waitFor([this] { return form->loadCounter().minutePackets() == 1; }, 5000));
}

// UI-View32's closing reaches uiView32IsClosing exactly once, and raises no message box.
TEST_F(UiView32BridgeTest, TheClosingEventIsReported) {
    startLinked();
    bridge.sendClosing();
    ASSERT_TRUE(waitFor([this] { return closingCalls == 1; }, 5000));
    EXPECT_TRUE(messageBoxes.empty());
}

// A refused connection raises the message box once. Afterwards the beacon and the minute tick must
// run without a link.
TEST_F(UiView32BridgeTest, NoBridgeShowsTheMessageBoxAndTheProgramRunsOn) {
    startForm("", StandInBridge::refusingPort());
    ASSERT_TRUE(waitFor([this] { return !messageBoxes.empty(); }, 5000));
    EXPECT_EQ(messageBoxes,
              std::vector<std::string>{"Problem communicating with UI-View32, check set-up"});
    form->testBeaconClick();  // nowhere to go, and no harm
    form->timer2Tick();
}

TEST_F(UiView32BridgeTest, ABridgeThatCannotReachUiView32ShowsTheMessageBoxOnce) {
    // Both the 'L' and the 'A' requests fail, yet only one message box appears. The link itself
    // stays up, since items are still counted.
    bridge.failingRequests = {'L', 'A'};
    startLinked();
    // Served after both failures, so handled after them.
    bridge.serveItem(kMonitorItem);
    ASSERT_TRUE(waitFor([this] { return form->loadCounter().minutePackets() == 1; }, 5000));
    EXPECT_EQ(messageBoxes,
              std::vector<std::string>{"Problem communicating with UI-View32, check set-up"});
}

// Each case uses its own bridge and ends by destroying form and socket, so the next case starts
// from scratch. A dropped or garbled link must give exactly one status line and no message box.
TEST_F(UiView32BridgeTest, AVanishingOrBabblingBridgeIsOneStatusLine) {
    for (const char* how : {"vanish", "garbage"}) {
        SCOPED_TRACE(how);
        StandInBridge other;
        ASSERT_TRUE(other.listen());
        view.statuses.clear();
        startForm("", other.port());
        ASSERT_TRUE(waitFor([&] { return other.requestsOfKind('A').size() == 1; }, 5000));
        other.serveItem(kMonitorItem);
        ASSERT_TRUE(waitFor([this] { return form->loadCounter().minutePackets() == 1; }, 5000));
        const std::size_t before = view.statuses.size();
        if (std::string(how) == "vanish") {
            other.disappear();
        } else {
            other.sendRaw("\xFF\xFF\xFF\xFFnot the protocol at all");
        }
        const char* expected = std::string(how) == "vanish" ? "Connection error UI-View32"
                                                            : "Protocol error UI-View32 bridge";
        ASSERT_TRUE(waitFor([&] { return view.statuses.size() > before; }, 5000));
        // The bridge sees the link dropped; nothing more is reported.
        ASSERT_TRUE(waitFor([&] { return other.connectionsOpen() == 0; }, 5000));
        other.serveItem(kMonitorItem);
        // A plain 200 ms pause, so a late second status would be seen before the count is checked.
        waitFor([] { return false; }, 200);
        EXPECT_EQ(view.statuses.size(), before + 1);
        EXPECT_EQ(view.lastStatus(), expected);
        EXPECT_TRUE(messageBoxes.empty());
        // The packets already counted stay counted and the form goes on.
        EXPECT_EQ(form->loadCounter().minutePackets(), 1);
        form->testBeaconClick();
        form.reset();
        socket.reset();
    }
}

// With no greeting the bridge accepts the connection but never speaks. The failure must be
// reported within 15 s, the connection closed, and no request sent.
TEST_F(UiView32BridgeTest, ABridgeThatAcceptsButNeverSpeaksIsReportedWithinFifteenSeconds) {
    bridge.greeting.clear();
    QElapsedTimer elapsed;
    elapsed.start();
    startForm();
    ASSERT_TRUE(waitFor([this] { return !messageBoxes.empty(); }, 15000));
    EXPECT_LT(elapsed.elapsed(), 15000);
    EXPECT_EQ(messageBoxes,
              std::vector<std::string>{"Problem communicating with UI-View32, check set-up"});
    ASSERT_TRUE(waitFor([this] { return bridge.connectionsOpen() == 0; }, 5000));
    EXPECT_TRUE(bridge.requests.empty());  // nothing is asked of a peer that never greeted
}

// The bridge first answers at least two pings. Then it falls silent, and within 15 s the status
// must read "Connection error UI-View32" and the connection must be closed.
TEST_F(UiView32BridgeTest, ABridgeThatStopsAnsweringIsReportedWithinFifteenSeconds) {
    startLinked();
    // Quiet but alive: the echoes keep the link up past the silence limit.
    ASSERT_TRUE(waitFor([this] { return bridge.pingsAnswered() >= 2; }, 15000));
    EXPECT_TRUE(view.statuses.empty() || view.lastStatus() != "Connection error UI-View32");
    const std::size_t before = view.statuses.size();
    bridge.stopAnswering();
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(waitFor([&] { return view.statuses.size() > before; }, 15000));
    EXPECT_LT(elapsed.elapsed(), 15000);
    EXPECT_EQ(view.lastStatus(), "Connection error UI-View32");
    EXPECT_TRUE(messageBoxes.empty());
    ASSERT_TRUE(waitFor([this] { return bridge.connectionsOpen() == 0; }, 5000));
}

}  // namespace
}  // namespace bremora
