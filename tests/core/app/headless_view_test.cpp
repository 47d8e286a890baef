#include "core/app/headless_view.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/links/agw_receive.h"
#include "core/network/station_check.h"
#include "support/ax25_bytes.h"
#include "support/fake_clock.h"

namespace bremora {
namespace {

struct LogLineCase {
    std::string latin1;
    std::string printable;
};

class PrintableLogLine : public ::testing::TestWithParam<LogLineCase> {};

TEST_P(PrintableLogLine, KeepsOneSafeLine) {
    EXPECT_EQ(printableLogLine(GetParam().latin1), GetParam().printable);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableLogLine,
    ::testing::Values(
        LogLineCase{"Connection error AGW", "Connection error AGW"},
        // A monitor text: header and information field on one line, no trailing break.
        LogLineCase{"1:Fm N0CALL-1 To APRS <UI pid=F0 Len=5 >[12:00:30]\r>test\r",
                    "1:Fm N0CALL-1 To APRS <UI pid=F0 Len=5 >[12:00:30] >test"},
        // A terminal escape from the air is written out, not obeyed.
        LogLineCase{std::string("\x1b[2Jx\0y\x7f", 8), "\\x1B[2Jx\\x00y\\x7F"},
        // Latin-1 letters become UTF-8; C1 controls are written out too.
        LogLineCase{"Gr\xfc\xdf \x9b", "Gr\xc3\xbc\xc3\x9f \\x9B"}, LogLineCase{"\r\n", ""}));

class HeadlessViewTest : public ::testing::Test {
  protected:
    testing::FakeClock clock{{2026, 3, 7, 9, 5, 4}};
    std::ostringstream log;
    std::vector<bool> lampCalls;
    HeadlessView view{clock, log, [this](bool running) { lampCalls.push_back(running); }};
};

TEST_F(HeadlessViewTest, WritesEachNewStatusOnceWithItsLocalTime) {
    view.setStatus("Connection error AGW");
    view.setStatus("Connection error AGW");
    clock.advance(61);
    view.setStatus("1:Fm N0CALL-1 To APRS\r");
    view.setStatus("Connection error AGW");
    EXPECT_EQ(log.str(),
              "2026-03-07 09:05:04 Connection error AGW\n"
              "2026-03-07 09:06:05 1:Fm N0CALL-1 To APRS\n"
              "2026-03-07 09:06:05 Connection error AGW\n");
}

// A raw frame's line is written at once, as the line of an engine's monitor text is.
TEST_F(HeadlessViewTest, WritesARawFramesMonitorText) {
    FrameStatusText frame;
    frame.keep(testing::ax25UiBytes({"G4XYZ", 9}, {{"WIDE1", 0, true}}, ">test"), 0,
               {2026, 3, 7, 9, 5, 3});
    view.setFrameStatus(frame);
    EXPECT_EQ(log.str(),
              "2026-03-07 09:05:04 1:Fm G4XYZ-9 To APRS Via WIDE1* <UI pid=F0 Len=5 PF=0 "
              ">[09:05:03] >test\n");
}

// A stream buffer that refuses writes while `broken` is set, as a pipe whose reader has
// gone or a full disk does.
class FlakyLog : public std::stringbuf {
  public:
    bool broken = false;

  protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        return broken ? 0 : std::stringbuf::xsputn(s, n);
    }
    int overflow(int c) override {
        return broken ? traits_type::eof() : std::stringbuf::overflow(c);
    }
};

TEST(HeadlessViewLog, ALogThatFailsLosesOnlyTheLinesWrittenWhileItFails) {
    testing::FakeClock clock{{2026, 3, 7, 9, 5, 4}};
    FlakyLog buffer;
    std::ostream log(&buffer);
    HeadlessView view{clock, log, {}};
    buffer.broken = true;
    view.showMessage("lost");
    buffer.broken = false;
    view.showMessage("Connection error AGW");
    EXPECT_TRUE(log.good());
    EXPECT_EQ(buffer.str(), "2026-03-07 09:05:04 Connection error AGW\n");
}

TEST_F(HeadlessViewTest, LeavesOutTheEnginesBinaryReplies) {
    using namespace std::string_literals;
    // The version reply (2005.127 as direwolf answers "R") and an empty answer, as the
    // status line gets them; a text from the air with one control character stays.
    view.setStatus(std::string(agwStatusText("\xd5\x07\0\0\x7f\0\0\0"s)));
    view.setStatus("\x01\x02 \x80");
    view.setStatus("Connected to 127.0.0.1:8000");
    view.setStatus(
        "\x07"
        "Bell");
    // After a binary reply the same text is a change of the status line again.
    view.setStatus("\x07");
    view.setStatus(
        "\x07"
        "Bell");
    EXPECT_EQ(log.str(),
              "2026-03-07 09:05:04 Connected to 127.0.0.1:8000\n"
              "2026-03-07 09:05:04 \\x07Bell\n"
              "2026-03-07 09:05:04 \\x07Bell\n");
}

TEST(EnginePortsText, NamesEachUsablePortOnOneLine) {
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        // As direwolf answers with one radio channel configured, NUL-terminated.
        {"2;Port1 first soundcard mono;Port2 INVALID CHANNEL;\0"s,
         "Engine ports: Port1 first soundcard mono"},
        {"2;Port1 144.800 MHz;Port2 Internet Gateway;",
         "Engine ports: Port1 144.800 MHz; Port2 "
         "Internet Gateway"},
        {"0;", "Engine ports: none"},
        {"", "Engine ports: none"},
        {"1;Port1 no end", "Engine ports: Port1 no end"},
    };
    for (const auto& [data, line] : cases)
        EXPECT_EQ(enginePortsText(data), line) << data;
}

// The port list is no status line: the log names the ports once, readably.
TEST_F(HeadlessViewTest, WritesTheEnginesPortsAsOneReadableLine) {
    const std::string answer = "2;Port1 first soundcard mono;Port2 INVALID CHANNEL;";
    view.showEnginePorts(answer, std::string(agwStatusText(answer)));
    view.setStatus(std::string(agwStatusText(answer)));
    EXPECT_EQ(log.str(), "2026-03-07 09:05:04 Engine ports: Port1 first soundcard mono\n");
    EXPECT_EQ(log.str().find(";Port"), std::string::npos);
}

TEST_F(HeadlessViewTest, FirstStartSaysNothingIsTransmittedUntilTheStationIsSet) {
    view.offerSetup(kFirstStartOffer);
    EXPECT_EQ(log.str(), "2026-03-07 09:05:04 " + std::string(kFirstStartHeadlessNote) + "\n");
}

TEST_F(HeadlessViewTest, RunsTheLampTimerAsTheWindowDoes) {
    view.setLampTimerRunning(true);
    view.setLampTimerRunning(false);
    EXPECT_EQ(lampCalls, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace bremora
