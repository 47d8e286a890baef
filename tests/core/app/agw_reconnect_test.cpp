// The packet engine link comes back by itself: after an error, a connection attempt
// that gets no answer, or a frame that never completes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/app/main_form.h"
#include "support/main_form_test.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;

// Second 30 on the clock: the ticks close no minute.
class AgwReconnect : public testing::MainFormTestBase {
  protected:
    void start(const std::string& settings = "CALLSIGN=N0CALL\r\n") {
        std::ofstream(folder / "bremora.ini", std::ios::binary) << settings;
        form = std::make_unique<MainForm>(folder, clock, view, transport);
        form->startUp();
    }
    void ticks(int count) {
        for (int i = 0; i < count; ++i)
            form->timer2Tick();
    }
    void connect() {
        transport.connected = true;
        form->agwLink().connected();
    }
    std::string errorLog() const { return testing::readFile(folder / "corvel32.err"); }
};

TEST_F(AgwReconnect, AfterAConnectionErrorTheEngineIsTriedAgainEveryThirtySeconds) {
    start();
    EXPECT_EQ(view.lastStatus(), "Connecting to 127.0.0.1:8000");
    connect();
    EXPECT_EQ(view.lastStatus(), "Connected to 127.0.0.1:8000");

    form->agwLink().error("The remote host closed the connection");  // the engine went away
    EXPECT_EQ(view.lastStatus(),
              "Connection error AGW 127.0.0.1:8000: The remote host closed the connection, "
              "retrying in 30 s");
    EXPECT_FALSE(transport.connected);
    ticks(29);
    EXPECT_EQ(transport.connectCalls, 1);
    ticks(1);
    EXPECT_EQ(transport.connectCalls, 2);
    EXPECT_EQ(view.lastStatus(), "Connecting to 127.0.0.1:8000");

    // Refused again: the next try comes another interval later.
    form->agwLink().error("Connection refused");
    EXPECT_EQ(view.lastStatus(),
              "Connection error AGW 127.0.0.1:8000: Connection refused, retrying in 30 s");
    ticks(30);
    EXPECT_EQ(transport.connectCalls, 3);
    transport.sent.clear();
    connect();
    EXPECT_EQ(transport.sent.size(), 4u);  // "R", "G", "m" and "k" again
    ticks(120);
    EXPECT_EQ(transport.connectCalls, 3);
}

struct IntervalCase {
    const char* setting;
    const char* status;
    int secondsToRetry;  // 0: never
};

class AgwReconnectInterval : public AgwReconnect,
                             public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(AgwReconnectInterval, TheIntervalComesFromTheSettings) {
    start(std::string("CALLSIGN=N0CALL\r\n") + GetParam().setting);
    form->agwLink().error("Connection refused");
    EXPECT_EQ(view.lastStatus(), GetParam().status);
    if (GetParam().secondsToRetry > 0) {
        ticks(GetParam().secondsToRetry - 1);
        EXPECT_EQ(transport.connectCalls, 1);
        ticks(1);
        EXPECT_EQ(transport.connectCalls, 2);
    } else {
        ticks(3600);
        EXPECT_EQ(transport.connectCalls, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AgwReconnectInterval,
    ::testing::Values(
        IntervalCase{
            "", "Connection error AGW 127.0.0.1:8000: Connection refused, retrying in 30 s", 30},
        IntervalCase{"AGW_RECONNECT_SECONDS=5\r\nAGW_WINSOCK_IP=192.0.2.10\r\n",
                     "Connection error AGW 192.0.2.10:8000: Connection refused, retrying in 5 s",
                     5},
        // 0 keeps the link down until the packet source is opened again.
        IntervalCase{"AGW_RECONNECT_SECONDS=0\r\n",
                     "Connection error AGW 127.0.0.1:8000: Connection refused", 0},
        IntervalCase{"AGW_RECONNECT_SECONDS=-4\r\nAGW_WINSOCK_PORT=8100\r\n",
                     "Connection error AGW 127.0.0.1:8100: Connection refused", 0}));

TEST_F(AgwReconnect, AnAttemptWithoutAnswerIsGivenUpAfterTenSeconds) {
    start();
    ticks(9);
    EXPECT_EQ(transport.closeCalls, 1);  // the one that opened the source
    EXPECT_EQ(view.lastStatus(), "Connecting to 127.0.0.1:8000");
    ticks(1);
    EXPECT_EQ(transport.closeCalls, 2);
    EXPECT_EQ(view.lastStatus(),
              "Connection error AGW 127.0.0.1:8000: no answer, retrying in 30 s");
    ticks(30);
    EXPECT_EQ(transport.connectCalls, 2);
}

std::string frameHeader(char kind, std::uint32_t dataLength) {
    std::string header(36, '\0');
    header[4] = kind;
    for (int i = 0; i < 4; ++i)
        header[28 + i] = static_cast<char>(dataLength >> (8 * i) & 0xFF);
    return header;
}

TEST_F(AgwReconnect, AFrameIncompleteForThirtySecondsDropsTheLinkAndIsLogged) {
    start();
    connect();
    form->agwLink().dataArrived(frameHeader('U', 100) + "only part");
    ticks(29);
    EXPECT_TRUE(transport.connected);
    ticks(1);
    EXPECT_FALSE(transport.connected);
    EXPECT_EQ(view.lastStatus(),
              "Connection error AGW 127.0.0.1:8000: frame incomplete, retrying in 30 s");
    const std::string log = errorLog();
    EXPECT_EQ(log.rfind("\"Frame incomplete for 30 s, connection dropped", 0), 0u);
    // One line: the header's NUL bytes are written escaped.
    EXPECT_EQ(log.find('\n'), log.size() - 1);
    ticks(30);
    EXPECT_EQ(transport.connectCalls, 2);
}

TEST_F(AgwReconnect, FramesThatCompleteKeepTheLinkHoweverSlowly) {
    start();
    connect();
    const std::string frame = frameHeader('U', 10) + "0123456789";
    for (int i = 0; i < 5; ++i) {
        form->agwLink().dataArrived(frame.substr(0, 20));
        ticks(25);
        form->agwLink().dataArrived(frame.substr(20) + frame.substr(0, 30));
        ticks(25);
        form->agwLink().dataArrived(frame.substr(30));
    }
    ticks(600);
    EXPECT_TRUE(transport.connected);
    EXPECT_EQ(transport.connectCalls, 1);
}

// Saving the Setup window opens the source at once; the retry that was due goes.
TEST_F(AgwReconnect, OpeningTheSourceAgainReplacesAPendingRetry) {
    start();
    form->agwLink().error("Connection refused");
    ticks(20);
    form->startUpComms();
    EXPECT_EQ(transport.connectCalls, 2);
    // This attempt gets no answer: given up after 10 s, tried again 30 s later.
    ticks(39);
    EXPECT_EQ(transport.connectCalls, 2);
    ticks(1);
    EXPECT_EQ(transport.connectCalls, 3);
}

// A settings file that cannot be read is reported where it stays: the link's first
// status would cover the status line within a second.
TEST_F(AgwReconnect, AStartUpFileErrorIsShownInAMessage) {
    fs::create_directory(folder / "bremora.ini");
    form = std::make_unique<MainForm>(folder, clock, view, transport);
    form->startUp();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].rfind("Cannot read ", 0), 0u);
    EXPECT_EQ(form->settings().COMMS, "AGW");
}

}  // namespace
}  // namespace bremora
