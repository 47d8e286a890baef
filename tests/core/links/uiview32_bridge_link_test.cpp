/*
 * Tests drive UiView32BridgeLink through a recording transport and a recording event sink, and
 * check what it sends and what it reports. Each test sets the transport's connected flag and reads
 * its sent, host, port and connectCalls fields. Bytes come in through transportDataArrived, time
 * passes through secondTick, and socket trouble comes through transportError. The expected order
 * is start, connect, the bridge's hello, the link's answer, and then items, objects and
 * keep-alive. Setup problems show up as a single message box and broken links as a single status
 * line.
 */
#include "core/links/uiview32_bridge_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bridge_frame.h"
#include "support/recording_connection.h"

namespace bremora {
namespace {

// frame builds one bridge message from a kind byte and a body, as the bridge would send it.
constexpr auto& frame = testing::bridgeFrameBytes;

using namespace std::string_literals;

using RecordingBridgeTransport = testing::RecordingConnection<UiView32BridgeTransport>;

// Keeps every event the link raises so each test can compare the whole sequence, including how
// often closing was reported.
class RecordingBridgeEvents : public UiView32BridgeEvents {
  public:
    void uiView32TextChanged(const std::string& text) override { texts.push_back(text); }
    void uiView32IsClosing() override { ++closingCalls; }
    void showMessageBox(const std::string& text) override { messageBoxes.push_back(text); }
    void setStatus(const std::string& text) override { statuses.push_back(text); }

    std::vector<std::string> texts;
    int closingCalls = 0;
    std::vector<std::string> messageBoxes;
    std::vector<std::string> statuses;
};

// A version-2 hello: the version at which the keep-alive applies, as the version test below shows.
const std::string kHello = frame('H', "UIV32BRIDGE\x02");

class BridgeLinkTest : public ::testing::Test {
  protected:
    // startUpComms' two calls, then the connection made.
    void start() {
        link.startUIView32Link();
        link.startUIView32ActiveX();
        transport.connected = true;
        link.transportConnected();
    }
    // After the hello, the link's own answers are cleared, so each test sees only what its own
    // steps send.
    void startUp() {
        start();
        link.transportDataArrived(kHello);
        transport.sent.clear();
    }

    Settings settings;
    RecordingBridgeTransport transport;
    RecordingBridgeEvents events;
    // The link keeps the transport and events it is given, and members are built in declaration
    // order, so these three must stay above it.
    UiView32BridgeLink link{transport, events, [this]() -> const Settings& { return settings; }};
};

TEST_F(BridgeLinkTest, ConnectsToTheBridgeAndAsksForTheItemAndTheObjects) {
    start();
    EXPECT_EQ(transport.host, "127.0.0.1");
    EXPECT_EQ(transport.port, 8032);
    // The bridge greets first.
    EXPECT_TRUE(transport.sent.empty());
    link.transportDataArrived(kHello);
    const std::vector<std::string> expected = {bridgeHello(2),
                                               bridgeLinkRequest("UIVIEW32|UIVData", "labDDE"),
                                               bridgeAutomationRequest({{25, true}})};
    EXPECT_EQ(transport.sent, expected);
    EXPECT_TRUE(events.messageBoxes.empty());
}

// Each side names its highest version; both use the lower one, so that a bridge of an
// older version keeps working and one of a newer version gets nothing it cannot read.
TEST_F(BridgeLinkTest, TheVersionInUseIsTheLowerOfBoth) {
    // Worked cases: the bridge says 1 and Bremora answers 1 with no pings; the bridge says 9 and
    // Bremora answers 2, its own highest.
    const struct {
        std::string bridgeHello;
        int answered;
        bool pings;
    } cases[] = {{frame('H', "UIV32BRIDGE\x01"), 1, false},
                 {frame('H', "UIV32BRIDGE\x02"), 2, true},
                 {frame('H', "UIV32BRIDGE\x09"), 2, true}};
    // Each case gets a fresh link but shares the transport, so sent is cleared before the case
    // starts.
    for (const auto& c : cases) {
        RecordingBridgeEvents fresh;
        UiView32BridgeLink other{transport, fresh,
                                 [this]() -> const Settings& { return settings; }};
        transport.sent.clear();
        other.startUIView32Link();
        transport.connected = true;
        other.transportConnected();
        other.transportDataArrived(c.bridgeHello);
        ASSERT_FALSE(transport.sent.empty());
        EXPECT_EQ(transport.sent.front(), bridgeHello(static_cast<std::uint8_t>(c.answered)));
        transport.sent.clear();
        // A bridge of the first version has no keep-alive: a quiet minute is no fault.
        for (int second = 0; second < 60 && transport.connected; ++second)
            other.secondTick();
        EXPECT_EQ(!transport.sent.empty(), c.pings) << c.answered;
        EXPECT_EQ(transport.connected, !c.pings) << c.answered;
    }
}

// Both cases are checked: no connection at all, and a connection that never greets. Counting
// starts at 1, so kConnectTimeoutSeconds-1 ticks stay quiet and the next tick brings the box.
TEST_F(BridgeLinkTest, ABridgeThatDoesNotGreetWithinTenSecondsIsASetupProblem) {
    for (const bool accepted : {false, true}) {
        RecordingBridgeEvents fresh;
        UiView32BridgeLink other{transport, fresh,
                                 [this]() -> const Settings& { return settings; }};
        other.startUIView32Link();
        other.startUIView32ActiveX();
        if (accepted) {
            transport.connected = true;
            other.transportConnected();
        }
        for (int second = 1; second < UiView32BridgeLink::kConnectTimeoutSeconds; ++second)
            other.secondTick();
        EXPECT_TRUE(fresh.messageBoxes.empty()) << accepted;
        other.secondTick();
        EXPECT_EQ(fresh.messageBoxes,
                  std::vector<std::string>{"Problem communicating with UI-View32, check set-up"})
            << accepted;
        EXPECT_FALSE(transport.connected) << accepted;
        // The attempt is over: a late greeting is not taken up, no second box comes.
        other.transportDataArrived(kHello);
        for (int second = 0; second < 30; ++second)
            other.secondTick();
        EXPECT_EQ(fresh.messageBoxes.size(), 1u) << accepted;
        EXPECT_TRUE(fresh.statuses.empty()) << accepted;
    }
}

// The first ping goes out on exactly the kPingSeconds-th tick after the hello.
TEST_F(BridgeLinkTest, TheKeepAlivePingsAndABridgeThatFallsSilentIsDropped) {
    startUp();
    for (int second = 1; second < UiView32BridgeLink::kPingSeconds; ++second)
        link.secondTick();
    EXPECT_TRUE(transport.sent.empty());
    link.secondTick();
    EXPECT_EQ(transport.sent, std::vector<std::string>{bridgePing()});
    // Every message is a sign of life: echoes and items alike.
    for (int second = 0; second < 60; ++second) {
        link.secondTick();
        link.transportDataArrived(second % 2 == 0 ? frame('E', "") : frame('T', "x\r\n"));
    }
    EXPECT_TRUE(transport.connected);
    EXPECT_TRUE(events.statuses.empty());
    EXPECT_EQ(transport.sent.size(), 1u + 60 / UiView32BridgeLink::kPingSeconds);
    // Then nothing more comes: the link is dropped once the silence lasts too long.
    for (int second = 1; second < UiView32BridgeLink::kSilenceSeconds; ++second)
        link.secondTick();
    EXPECT_TRUE(transport.connected);
    link.secondTick();
    EXPECT_FALSE(transport.connected);
    EXPECT_EQ(events.statuses, std::vector<std::string>{"Connection error UI-View32"});
    EXPECT_TRUE(events.messageBoxes.empty());
    link.secondTick();
    EXPECT_EQ(events.statuses.size(), 1u);
}

// An address with no port is refused before any connect call and is reported as a setup problem.
TEST_F(BridgeLinkTest, AnAddressWithoutPortIsASetupProblem) {
    settings.UIVIEW32_BRIDGE = "127.0.0.1";
    link.startUIView32Link();
    link.startUIView32ActiveX();
    EXPECT_EQ(transport.connectCalls, 0);
    EXPECT_EQ(events.messageBoxes,
              std::vector<std::string>{"Problem communicating with UI-View32, check set-up"});
}

// The link was never connected, so errors count as setup problems. Repeats within one start are
// folded into one box, and a new start resets that.
TEST_F(BridgeLinkTest, NoBridgeAtStartUpShowsTheMessageBoxOnce) {
    link.startUIView32Link();
    link.startUIView32ActiveX();
    link.transportError();  // refused
    link.transportError();  // a late second report
    EXPECT_EQ(events.messageBoxes.size(), 1u);
    EXPECT_TRUE(events.statuses.empty());
    // A later start may show it again.
    link.startUIView32Link();
    link.transportError();
    EXPECT_EQ(events.messageBoxes.size(), 2u);
}

// Anything other than a hello as the first message, whether an item or foreign text, ends the
// attempt: no texts are passed on and the connection is closed.
TEST_F(BridgeLinkTest, APeerThatDoesNotGreetIsNoBridge) {
    for (const std::string& answer :
         {frame('T', "12:00:00 A>B Port=1\r\nx\r\n"), "HTTP/1.1 400 Bad Request\r\n"s}) {
        RecordingBridgeEvents fresh;
        UiView32BridgeLink other{transport, fresh,
                                 [this]() -> const Settings& { return settings; }};
        other.startUIView32Link();
        transport.connected = true;
        other.transportConnected();
        other.transportDataArrived(answer);
        EXPECT_EQ(fresh.messageBoxes.size(), 1u);
        EXPECT_TRUE(fresh.texts.empty());
        EXPECT_FALSE(transport.connected);
    }
}

// Line ends are normalised: lone \n and lone \r both become \r\n, so "\r\r\n" and "\n\r" each
// become two line ends. NUL and 0xFF pass through unchanged. The first read stops 10 bytes in,
// inside the first message.
TEST_F(BridgeLinkTest, ItemTextsReachTheDecoderWithCrLfLineEnds) {
    startUp();
    const std::string items = frame('T', "12:00:00 A>B Port=1\r\n>one\r\n") +
                              frame('T', "12:00:01 A>B Port=1\n>two\r") +
                              frame('T', "12:00:02 A>B Port=1\r\r\n>three\n\r\0\xFF"s);
    // Split mid-message: the reads do not matter.
    link.transportDataArrived(items.substr(0, 10));
    link.transportDataArrived(items.substr(10));
    const std::vector<std::string> expected = {"12:00:00 A>B Port=1\r\n>one\r\n",
                                               "12:00:01 A>B Port=1\r\n>two\r\n",
                                               "12:00:02 A>B Port=1\r\n\r\n>three\r\n\r\n\0\xFF"s};
    EXPECT_EQ(events.texts, expected);
}

TEST_F(BridgeLinkTest, ObjectsCarryTheOwnPositionAndWithdrawalsTheirName) {
    settings.LATITUDE = "5241,00N";
    settings.LONGITUDE = "00230.00W";
    startUp();
    link.sendUIViewObject("BREMORA", "12 In 10 Minutes");
    link.withdrawObject("BREMORA");
    const float latitude = 52.0f + 41.0f / 60.0f;
    const std::vector<std::string> expected = {
        bridgeTransmitRequest({{13, std::string("BREMORA")},
                               {16, latitude},
                               {18, -2.5f},
                               {20, std::string("12 In 10 Minutes")},
                               {14, std::string("?")},
                               {23, std::string("\\")},
                               {9, std::int16_t{-32768}},
                               {11, std::int16_t{-32768}},
                               {7, true}},
                              true),
        bridgeWithdrawRequest("BREMORA", false)};
    EXPECT_EQ(transport.sent, expected);
}

// Objects are not queued: before start and while still connecting, both sends and withdrawals are
// simply dropped.
TEST_F(BridgeLinkTest, ObjectsAreDroppedWhileThereIsNoConnection) {
    link.sendUIViewObject("BREMORA", "1 In 10 Minutes");  // never started
    link.startUIView32Link();
    link.sendUIViewObject("BREMORA", "1 In 10 Minutes");  // still connecting
    link.withdrawObject("BREMORA");
    EXPECT_TRUE(transport.sent.empty());
}

// Closing is handled at once, so the item after it in the same read is never delivered.
TEST_F(BridgeLinkTest, TheClosingEventEndsTheLinkAndIsReported) {
    startUp();
    link.transportDataArrived(frame('C', "") + frame('T', "after\r\n"));
    EXPECT_EQ(events.closingCalls, 1);
    EXPECT_TRUE(events.texts.empty());
    EXPECT_FALSE(transport.connected);
}

// In each case "one" arrives first, then the link breaks. "two" in the same read is never
// delivered, the socket's later error adds no second status, and afterwards objects are not sent.
TEST_F(BridgeLinkTest, ABrokenLinkIsOneStatusLineAndIsDropped) {
    struct Case {
        const char* name;
        std::string bytes;  // empty: the connection is lost
        const char* status;
    };
    const Case cases[] = {
        {"vanished", "", "Connection error UI-View32"},
        {"oversized length", "\x7F\xFF\xFF\xFFT"s, "Protocol error UI-View32 bridge"},
        {"unknown kind", frame('Z', "x"), "Protocol error UI-View32 bridge"},
        {"second hello", kHello, "Protocol error UI-View32 bridge"},
    };
    for (const Case& c : cases) {
        RecordingBridgeEvents fresh;
        UiView32BridgeLink other{transport, fresh,
                                 [this]() -> const Settings& { return settings; }};
        other.startUIView32Link();
        transport.connected = true;
        other.transportConnected();
        other.transportDataArrived(kHello + frame('T', "one\r\n"));
        if (c.bytes.empty()) {
            other.transportError();
        } else {
            other.transportDataArrived(c.bytes + frame('T', "two\r\n"));
        }
        other.transportError();  // the socket's own report of the close comes too
        EXPECT_EQ(fresh.texts, std::vector<std::string>{"one\r\n"}) << c.name;
        EXPECT_EQ(fresh.statuses, std::vector<std::string>{c.status}) << c.name;
        EXPECT_TRUE(fresh.messageBoxes.empty()) << c.name;
        EXPECT_FALSE(transport.connected) << c.name;
        other.sendUIViewObject("BREMORA", "x");
        // sent still holds only the two messages sent after the hello; the dropped object added
        // nothing.
        EXPECT_EQ(transport.sent.size(), 2u) << c.name;  // only the hello and the link
        transport.sent.clear();
    }
}

// Failures of the L and A kinds count as one setup problem: two of them give a single box. O and W
// failures become status lines, with the reason only where the bridge gave one. The item after
// them still arrives.
TEST_F(BridgeLinkTest, FailuresOfTheBridgeAreShownAndTheLinkStays) {
    startUp();
    link.transportDataArrived(frame('F', "Lno DDE server") + frame('F', "Anot running") +
                              frame('F', "Ono object record") + frame('F', "W") +
                              frame('T', "still\r\n"));
    EXPECT_EQ(events.messageBoxes,
              std::vector<std::string>{"Problem communicating with UI-View32, check set-up"});
    const std::vector<std::string> statuses = {
        "UI-View32 could not transmit the object: no object record",
        "UI-View32 could not withdraw the object"};
    EXPECT_EQ(events.statuses, statuses);
    EXPECT_EQ(events.texts, std::vector<std::string>{"still\r\n"});
}

// A second start makes a new connection, and that connection again waits for its own hello: after
// it come the three start messages, and only then the item.
TEST_F(BridgeLinkTest, StartingAgainReplacesTheConnection) {
    startUp();
    link.transportDataArrived(frame('T', "old\r\n"));
    start();
    EXPECT_EQ(transport.connectCalls, 2);
    // Bytes of the new connection before its hello are not items.
    link.transportDataArrived(kHello + frame('T', "new\r\n"));
    EXPECT_EQ(transport.sent.size(), 3u);
    EXPECT_EQ(events.texts, (std::vector<std::string>{"old\r\n", "new\r\n"}));
}

// After closeUIView32Link, late data and late errors are ignored silently.
TEST_F(BridgeLinkTest, ClosingTheLinkStopsTheItems) {
    startUp();
    link.closeUIView32Link();
    link.transportDataArrived(frame('T', "late\r\n"));
    link.transportError();
    EXPECT_TRUE(events.texts.empty());
    EXPECT_TRUE(events.statuses.empty());
    EXPECT_FALSE(transport.connected);
}

}  // namespace
}  // namespace bremora
