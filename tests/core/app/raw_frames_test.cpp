// Raw frames from the packet engine ("K") and from a KISS link: each heard frame counted
// once, its path marked by its H bits, its airtime taken from its bytes.
#include <gtest/gtest.h>

#include <fstream>

#include "core/app/main_form.h"
#include "core/decode/ax25_frame.h"
#include "core/decode/ax25_monitor_text.h"
#include "core/links/kiss_deframer.h"
#include "core/stats/airtime.h"
#include "support/agw_frame.h"
#include "support/ax25_bytes.h"
#include "support/main_form_test.h"
#include "support/recording_kiss_transport.h"

namespace bremora {
namespace {

using testing::agwFrameBytes;
using testing::ax25UiBytes;

const std::string kProbeInfo = "=5241.00N/00230.00W#PHG50304/Probe Enabled";

// The probe N0PRB-4 digipeated by DIGI1 and DIGI2, both H bits set.
const std::string kTwiceRepeated =
    ax25UiBytes({"N0PRB", 4}, {{"DIGI1", 0, true}, {"DIGI2", 0, true}}, kProbeInfo);

// What the engine's monitor text says of a frame: direwolf marks no digipeater.
std::string unmarkedText(const std::string& frame, unsigned port = 0) {
    Ax25Frame decoded;
    decodeAx25Frame(frame, decoded);
    for (std::size_t i = 0; i < decoded.digipeaterCount; ++i)
        decoded.digipeaters[i].hBit = false;
    std::string text;
    ax25MonitorText(decoded, port, {2026, 12, 13, 12, 0, 30}, text);
    return text + std::string(1, '\0');
}

// "K": the header's port, then a port byte and the frame.
std::string rawFrame(const std::string& frame, std::uint8_t port = 0) {
    return agwFrameBytes('K', std::string(1, '\0') + frame, port);
}

class RawFrames : public testing::MainFormTestBase {
  protected:
    void start(const std::string& settings = "CALLSIGN=N0CALL-5\r\n") {
        std::ofstream(folder / "bremora.ini", std::ios::binary) << settings;
        form = std::make_unique<MainForm>(folder, clock, view, transport);
        form->kissLink().setTransport(&kiss);
        form->startUp();
    }
    std::string errorLog() const { return testing::readFile(folder / "corvel32.err"); }

    void kissOpened() {
        kiss.open = true;
        form->kissLink().opened();
    }
    void ticks(int count) {
        for (int i = 0; i < count; ++i)
            form->timer2Tick();
    }
    std::string kissFrame(const std::string& frame, unsigned port = 0) {
        std::string bytes;
        appendKissDataFrame(bytes, port, frame);
        return bytes;
    }

    testing::RecordingKissTransport kiss;
};

TEST_F(RawFrames, ARawFrameAndItsMonitorTextAreCountedOnceWithTheHopsOfItsHBits) {
    start();
    form->agwLink().dataArrived(rawFrame(kTwiceRepeated) +
                                agwFrameBytes('U', unmarkedText(kTwiceRepeated)));
    EXPECT_EQ(form->loadCounter().minutePackets(), 1);
    ASSERT_EQ(view.probeLines.size(), 1u);
    EXPECT_EQ(view.probeLines[0], "N0PRB-4    100%  ( 2 )");
    // The status line shows the engine's text, not the raw bytes.
    EXPECT_EQ(view.lastStatus().rfind("1:Fm N0PRB-4 To APRS Via DIGI1,DIGI2 <UI", 0), 0u);
    // The airtime is the frame's own, to the bit.
    EXPECT_NEAR(form->loadCounter().minuteBusyPercent(),
                rawFrameAirtimeSeconds(kTwiceRepeated, 1200) / 60.0 * 100.0, 1e-12);
}

// The engine writes a raw frame and its text apart: the text alone does not wake the
// reader (held until its whole frame and a part of the next have come), and once it is
// read nothing is held.
TEST_F(RawFrames, ARawFramesTextIsReadWithTheNextFrameNotOnItsOwn) {
    start();
    const struct {
        std::string frame;
        std::uint8_t port;
    } cases[] = {
        {kTwiceRepeated, 0},
        {ax25UiBytes({"N0CALL", 1}, {}, ">direct"), 1},
        {ax25UiBytes({"G4XBR", 5}, {{"WIDE1", 1, true}, {"WIDE2", 1, false}},
                     std::string(120, 'x')),
         9},
    };
    int counted = 0;
    for (const auto& c : cases) {
        const std::string text = unmarkedText(c.frame, c.port);
        form->agwLink().dataArrived(rawFrame(c.frame, c.port));
        ASSERT_FALSE(transport.holds.empty());
        EXPECT_EQ(transport.holds.back(), 36 + text.size() + 16) << text;
        form->agwLink().dataArrived(agwFrameBytes('U', text, c.port));
        EXPECT_EQ(transport.holds.back(), 0u) << text;
        EXPECT_EQ(form->loadCounter().minutePackets(), ++counted);
    }
    // Half a frame: its rest wakes the reader as it comes.
    form->agwLink().dataArrived(rawFrame(kTwiceRepeated).substr(0, 20));
    EXPECT_EQ(transport.holds.back(), 0u);
}

TEST_F(RawFrames, WithoutRawFramesTheMonitorTextIsCountedAsBefore) {
    start();
    // An engine that marks its paths itself and sends no "K" frames.
    const std::string marked =
        " 1:Fm N0PRB-4 To APRS Via DIGI1*,DIGI2* <UI pid=F0 Len=42 >[12:00:30]\r" + kProbeInfo +
        "\r";
    form->agwLink().dataArrived(agwFrameBytes('U', marked) + agwFrameBytes('U', marked));
    EXPECT_EQ(form->loadCounter().minutePackets(), 2);
    EXPECT_EQ(view.probeLines[0], "N0PRB-4    100%  ( 2 )");
}

TEST_F(RawFrames, EachMonitorFrameIsPairedWithTheRawFrameJustBeforeIt) {
    start();
    const std::string direct = ax25UiBytes({"N0CALL", 1}, {}, ">direct");
    const std::string connected =
        testing::ax25FrameBytes({"N0CALL", 2, true}, {"N0CALL", 3}, {}, 0x00, 0xF0, "I frame");
    std::string stream;
    stream += rawFrame(direct) + agwFrameBytes('U', unmarkedText(direct));
    // An I frame: raw, then the engine's "I" text; neither counted.
    stream += rawFrame(connected) + agwFrameBytes('I', "1:Fm N0CALL-3 To N0CALL-2 <I>\r");
    // Own frame: a "T" without raw twin.
    stream += agwFrameBytes('T', " 1:Fm N0CALL-5 To APRS <UI pid=F0 Len=3 >[12:00:30]\r>me\r");
    stream += rawFrame(kTwiceRepeated) + agwFrameBytes('U', unmarkedText(kTwiceRepeated));
    // A "U" that follows no raw frame is counted from its text.
    stream += agwFrameBytes('U', unmarkedText(direct));
    for (const char c : stream)
        form->agwLink().dataArrived(std::string(1, c));
    EXPECT_EQ(form->loadCounter().minutePackets(), 4);
}

// The Channel Stations table and the frames-heard counter take raw frames as they take
// monitor texts: by sender, with the H bits telling the frames heard through a digipeater.
TEST_F(RawFrames, RawFramesGoToTheirSendersRowsAndAreHeard) {
    start("CALLSIGN=G4KSS-5\r\nCOMMS=KISS\r\n");
    kissOpened();
    const std::string direct = ax25UiBytes({"G4ABC", 9}, {{"WIDE1", 1, false}}, ">direct");
    // Through KISS, then again through AGW: one station's frame and its copy.
    form->kissLink().dataArrived(kissFrame(kTwiceRepeated) + kissFrame(direct));
    form->agwLink().dataArrived(rawFrame(kTwiceRepeated) +
                                agwFrameBytes('U', unmarkedText(kTwiceRepeated)));

    const ChannelStations& channel = form->channelStations();
    ASSERT_EQ(channel.stations().size(), 2u);
    for (const ChannelStation& station : channel.stations()) {
        SCOPED_TRACE(std::string(station.callsign.view()));
        const bool probe = station.callsign.view() == "N0PRB-4";
        EXPECT_TRUE(probe || station.callsign.view() == "G4ABC-9");
        EXPECT_EQ(station.frames, 1u);
        EXPECT_EQ(station.digipeated, probe ? 1u : 0u);
        EXPECT_EQ(station.duplicates, probe ? 1u : 0u);
        EXPECT_EQ(station.maxHops, probe ? 2 : 0);
    }
    const AirtimeSplit<double>& split = channel.dayAirtime();
    EXPECT_DOUBLE_EQ(split[classIndex(AirtimeClass::Direct)], rawFrameAirtimeSeconds(direct, 1200));
    EXPECT_DOUBLE_EQ(split[classIndex(AirtimeClass::Digipeated)],
                     rawFrameAirtimeSeconds(kTwiceRepeated, 1200));
    EXPECT_DOUBLE_EQ(split[classIndex(AirtimeClass::Duplicate)],
                     rawFrameAirtimeSeconds(kTwiceRepeated, 1200));
    EXPECT_EQ(form->liveCounters().framesHeard(), 3u);
}

TEST_F(RawFrames, ARawFrameThatIsNoAx25FrameIsLoggedAndNeverCounted) {
    start();
    const std::string garbage = "NOT AX.25 AT ALL";  // 'A' ends the address field
    form->agwLink().dataArrived(rawFrame(garbage));
    EXPECT_EQ(form->loadCounter().minutePackets(), 0);
    EXPECT_EQ(errorLog(),
              "\"Not an AX.25 frame (callsign outside the AX.25 alphabet), dropped: AGW frame: "
              "NOT AX.25 AT ALL\"\r\n");
    // An empty "K" frame is no frame either.
    form->agwLink().dataArrived(agwFrameBytes('K', ""));
    EXPECT_EQ(form->loadCounter().minutePackets(), 0);
}

// Engines send the raw frame and then its text; a raw frame they could not make sense of
// must not take the next frame's text with it.
TEST_F(RawFrames, FiftyGarbageRawFramesEachFollowedByAGoodMonitorFrameCountFifty) {
    start();
    std::string stream;
    for (int i = 0; i < 50; ++i) {
        const std::string good = ax25UiBytes({"G4ABC", i % 16}, {}, ">good " + std::to_string(i));
        stream += rawFrame("garbage " + std::to_string(i)) + agwFrameBytes('U', unmarkedText(good));
    }
    form->agwLink().dataArrived(stream);
    EXPECT_EQ(form->loadCounter().minutePackets(), 50);
    EXPECT_EQ(form->liveCounters().framesHeard(), 50u);
}

TEST_F(RawFrames, AMonitorFrameIsTheTextOfTheRawFrameBeforeItOnlyWhenItDescribesIt) {
    const std::string a = ax25UiBytes({"G4ABC", 9}, {{"WIDE1", 1, false}}, ">frame a");
    const std::string b = ax25UiBytes({"M0XYZ", 0}, {}, ">frame b");
    const std::string sameAddressesOtherText = ax25UiBytes({"G4ABC", 9}, {}, ">frame c");
    const std::string connected =
        testing::ax25FrameBytes({"N0CALL", 2, true}, {"N0CALL", 3}, {}, 0x00, 0xF0, "I frame");
    const std::string own = " 1:Fm N0CALL-5 To APRS <UI pid=F0 Len=3 >[12:00:30]\r>me\r";
    struct Case {
        const char* name;
        std::string stream;
        int counted;
    };
    const Case cases[] = {
        {"raw A, text A", rawFrame(a) + agwFrameBytes('U', unmarkedText(a)), 1},
        {"raw A, text B", rawFrame(a) + agwFrameBytes('U', unmarkedText(b)), 2},
        {"raw A, text of A with another information field",
         rawFrame(a) + agwFrameBytes('U', unmarkedText(sameAddressesOtherText)), 2},
        {"raw A on port 1, text A on port 2",
         rawFrame(a, 0) + agwFrameBytes('U', unmarkedText(a, 1), 1), 2},
        {"refused raw, text A", rawFrame("NOT AX.25") + agwFrameBytes('U', unmarkedText(a)), 1},
        {"empty raw, text A", agwFrameBytes('K', "") + agwFrameBytes('U', unmarkedText(a)), 1},
        {"raw I frame, text A", rawFrame(connected) + agwFrameBytes('U', unmarkedText(a)), 1},
        {"raw A, raw B, text B", rawFrame(a) + rawFrame(b) + agwFrameBytes('U', unmarkedText(b)),
         2},
        {"raw A, own frame, text A",
         rawFrame(a) + agwFrameBytes('T', own) + agwFrameBytes('U', unmarkedText(a)), 2},
        {"raw A, text A, text A again",
         rawFrame(a) + agwFrameBytes('U', unmarkedText(a)) + agwFrameBytes('U', unmarkedText(a)),
         2},
        {"raw A, I text, text A",
         rawFrame(a) + agwFrameBytes('I', "1:Fm N0CALL-3 To N0CALL-2 <I>\r") +
             agwFrameBytes('U', unmarkedText(a)),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        start();
        form->agwLink().dataArrived(c.stream);
        EXPECT_EQ(form->loadCounter().minutePackets(), c.counted);
    }
}

// MON_ON_PORT takes the port from the number the engine or TNC gives (the AGW header, the
// "K" frame's header, the KISS port nibble), never from the text: "1:Fm" and "11:Fm" in
// the information field steer nothing, and port 11 is not port 1.
TEST_F(RawFrames, MonOnPortTakesTheNumberedPortWhateverTheTextSays) {
    enum class Road { AgwText, AgwRaw, Kiss };
    const std::pair<Road, const char*> roads[] = {
        {Road::AgwText, "AGW monitor text"}, {Road::AgwRaw, "AGW raw frame"}, {Road::Kiss, "KISS"}};
    for (const auto& [road, roadName] : roads) {
        for (const int monOnPort : {1, 2, 11}) {
            SCOPED_TRACE(std::string(roadName) + ", MON_ON_PORT=" + std::to_string(monOnPort));
            form.reset();
            const std::string comms = road == Road::Kiss ? "COMMS=KISS\r\n" : "";
            start("CALLSIGN=N0CALL-5\r\nMON_ON_PORT=" + std::to_string(monOnPort) + "\r\n" + comms);
            if (road == Road::Kiss)
                kissOpened();
            for (unsigned port = 0; port < 16; ++port) {
                const std::string frame =
                    ax25UiBytes({"G4ABC", static_cast<int>(port)}, {},
                                ">1:Fm 2:Fm 11:Fm heard on " + std::to_string(port));
                const int before = form->loadCounter().minutePackets();
                switch (road) {
                    case Road::AgwText:
                        form->agwLink().dataArrived(agwFrameBytes('U', unmarkedText(frame, port),
                                                                  static_cast<std::uint8_t>(port)));
                        break;
                    case Road::AgwRaw:
                        form->agwLink().dataArrived(
                            rawFrame(frame, static_cast<std::uint8_t>(port)) +
                            agwFrameBytes('U', unmarkedText(frame, port),
                                          static_cast<std::uint8_t>(port)));
                        break;
                    case Road::Kiss:
                        form->kissLink().dataArrived(kissFrame(frame, port));
                        break;
                }
                EXPECT_EQ(form->loadCounter().minutePackets() - before,
                          static_cast<int>(port) + 1 == monOnPort ? 1 : 0)
                    << "port index " << port;
            }
            // Every frame was heard; one was on the monitored port.
            EXPECT_EQ(form->liveCounters().framesHeard(), 16u);
            EXPECT_EQ(form->loadCounter().minutePackets(), 1);
        }
    }
}

// The error log names the link a refused frame came through.
TEST_F(RawFrames, ARefusedKissFrameIsLoggedUnderItsLink) {
    for (const char* comms : {"KISS", "KISS Serial"}) {
        SCOPED_TRACE(comms);
        form.reset();
        std::filesystem::remove(folder / "corvel32.err");
        start(std::string("CALLSIGN=N0CALL-5\r\nCOMMS=") + comms + "\r\n");
        kissOpened();
        form->kissLink().dataArrived(kissFrame("NOT AX.25 AT ALL"));
        EXPECT_EQ(errorLog(),
                  "\"Not an AX.25 frame (callsign outside the AX.25 alphabet), "
                  "dropped: " +
                      std::string(comms) + " frame: NOT AX.25 AT ALL\"\r\n");
    }
}

TEST_F(RawFrames, MonOnPortFiltersRawFramesByTheirPort) {
    start("CALLSIGN=N0CALL-5\r\nMON_ON_PORT=2\r\n");
    form->agwLink().dataArrived(rawFrame(kTwiceRepeated, 0) +
                                agwFrameBytes('U', unmarkedText(kTwiceRepeated, 0), 0));
    EXPECT_EQ(form->loadCounter().minutePackets(), 0);
    form->agwLink().dataArrived(rawFrame(kTwiceRepeated, 1) +
                                agwFrameBytes('U', unmarkedText(kTwiceRepeated, 1), 1));
    EXPECT_EQ(form->loadCounter().minutePackets(), 1);
}

TEST_F(RawFrames, KissConnectsToTheEnginesKissPortAndCountsItsFrames) {
    start("CALLSIGN=N0CALL-5\r\nCOMMS=KISS\r\n");
    EXPECT_EQ(transport.connectCalls, 0);
    EXPECT_EQ(kiss.host, "127.0.0.1");
    EXPECT_EQ(kiss.port, 8001);
    EXPECT_EQ(view.lastStatus(), "Connecting to KISS 127.0.0.1:8001");
    kissOpened();
    EXPECT_EQ(view.lastStatus(), "Connected to KISS 127.0.0.1:8001");

    const std::string stream = kissFrame(kTwiceRepeated) + kissFrame(kTwiceRepeated, 1);
    // Cut in awkward pieces.
    form->kissLink().dataArrived(stream.substr(0, 5));
    form->kissLink().dataArrived(stream.substr(5, 40));
    form->kissLink().dataArrived(stream.substr(45));
    EXPECT_EQ(form->loadCounter().minutePackets(), 2);
    EXPECT_EQ(view.probeLines.back(), "N0PRB-4    100%  ( 2 )");
    EXPECT_EQ(view.lastStatus().rfind("2:Fm N0PRB-4 To APRS Via DIGI1*,DIGI2* <UI", 0), 0u);
    EXPECT_NEAR(form->loadCounter().minuteBusyPercent(),
                2 * rawFrameAirtimeSeconds(kTwiceRepeated, 1200) / 60.0 * 100.0, 1e-12);
}

TEST_F(RawFrames, KissTakesOnlyDataFramesOfTheMonitoredPort) {
    start("CALLSIGN=N0CALL-5\r\nCOMMS=KISS\r\nMON_ON_PORT=1\r\n");
    kissOpened();
    std::string parameter = kissFrame(kTwiceRepeated);
    parameter[1] = '\x01';  // TXDELAY, not a heard frame
    form->kissLink().dataArrived(parameter + kissFrame(kTwiceRepeated, 3));
    EXPECT_EQ(form->loadCounter().minutePackets(), 0);
    form->kissLink().dataArrived(kissFrame(kTwiceRepeated, 0));
    EXPECT_EQ(form->loadCounter().minutePackets(), 1);
}

TEST_F(RawFrames, KissSendsTheOwnBeaconsAsUiFramesOnTheTxPort) {
    start(
        "CALLSIGN=G4XBR-5\r\nLATITUDE=5241.00N\r\nLONGITUDE=00230.00W\r\nCOMMS=KISS\r\n"
        "TX_ON_PORT=1\r\nUNPROTO=WIDE1-1|WIDE2-1\r\n");
    kissOpened();
    form->testBeaconClick();
    ASSERT_EQ(kiss.sent.size(), 2u);
    EXPECT_TRUE(transport.sent.empty());
    const std::string expected =
        ax25UiBytes({"G4XBR", 5}, {{"WIDE1", 1, false}, {"WIDE2", 1, false}},
                    ";BREMORA  *131200z5241.00N\\00230.00W? 0 In 10 Minutes");
    EXPECT_EQ(kiss.sent[0], kissFrame(expected, 1));
    EXPECT_NE(kiss.sent[1].find("=5241.00N\\00230.00W? PHG50304/Probe Enabled"), std::string::npos);
}

// A TNC hands back nothing it sends: each own frame is counted as it goes out, with the
// airtime of its own bytes, and the status line shows it. A frame that cannot go out is
// not counted.
TEST_F(RawFrames, KissCountsEachOwnFrameOnceAsItIsSent) {
    start(
        "CALLSIGN=G4XBR-5\r\nLATITUDE=5241.00N\r\nLONGITUDE=00230.00W\r\nCOMMS=KISS\r\n"
        "TX_ON_PORT=1\r\nUNPROTO=WIDE1-1|WIDE2-1\r\n");
    form->testBeaconClick();
    EXPECT_EQ(form->loadCounter().minutePackets(), 0);

    kissOpened();
    form->testBeaconClick();
    ASSERT_EQ(kiss.sent.size(), 2u);
    EXPECT_EQ(form->loadCounter().minutePackets(), 2);
    double seconds = 0.0;
    for (const std::string& sent : kiss.sent) {
        // FEND, the command byte, the frame, FEND; the test frames hold no byte to escape.
        seconds += rawFrameAirtimeSeconds(std::string_view(sent).substr(2, sent.size() - 3), 1200);
    }
    EXPECT_NEAR(form->loadCounter().minuteBusyPercent(), seconds / 60.0 * 100.0, 1e-9);
    EXPECT_EQ(view.lastStatus().rfind("2:Fm G4XBR-5 To APRS Via WIDE1-1,WIDE2-1 <UI pid=F0", 0), 0u)
        << view.lastStatus();
    EXPECT_NE(view.lastStatus().find("PHG50304/Probe Enabled"), std::string::npos);
    // The own probe, heard by nobody but sent: no hop.
    ASSERT_EQ(view.probeLines.size(), 1u);
    EXPECT_EQ(view.probeLines[0], "G4XBR-5    100%  ( 0 )");
}

TEST_F(RawFrames, KissRefusesATxPortBeyondItsNibble) {
    start(
        "CALLSIGN=G4XBR-5\r\nLATITUDE=5241.00N\r\nLONGITUDE=00230.00W\r\nCOMMS=KISS\r\n"
        "TX_ON_PORT=16\r\n");
    kissOpened();
    form->testBeaconClick();
    EXPECT_TRUE(kiss.sent.empty());
    EXPECT_EQ(view.lastStatus(), "Beacon not sent: TX_ON_PORT must be 0 to 15 for a KISS link");
}

TEST_F(RawFrames, ASerialDeviceThatFailsIsOpenedAgainAfterTheInterval) {
    start("CALLSIGN=N0CALL-5\r\nCOMMS=KISS Serial\r\nAGW_RECONNECT_SECONDS=5\r\n");
    EXPECT_EQ(kiss.device, "/dev/ttyUSB0");
    EXPECT_EQ(kiss.baud, 9600);
    EXPECT_EQ(view.lastStatus(), "Opening KISS Serial /dev/ttyUSB0 at 9600 baud");
    form->kissLink().failed("No such file or directory");
    EXPECT_EQ(
        view.lastStatus(),
        "Connection error KISS Serial /dev/ttyUSB0: No such file or directory, retrying in 5 s");
    ticks(4);
    EXPECT_EQ(kiss.openCalls, 1);
    ticks(1);
    EXPECT_EQ(kiss.openCalls, 2);
    kissOpened();
    // Unplugged mid-frame: the half frame is dropped with the link, not glued to the next.
    form->kissLink().dataArrived(kissFrame(kTwiceRepeated).substr(0, 20));
    form->kissLink().failed("Resource error");
    ticks(5);
    EXPECT_EQ(kiss.openCalls, 3);
    kissOpened();
    form->kissLink().dataArrived(kissFrame(kTwiceRepeated));
    EXPECT_EQ(form->loadCounter().minutePackets(), 1);
    EXPECT_EQ(errorLog(), "");
}

TEST_F(RawFrames, AKissFrameLeftIncompleteDropsTheLink) {
    start("CALLSIGN=N0CALL-5\r\nCOMMS=KISS\r\n");
    kissOpened();
    form->kissLink().dataArrived(kissFrame(kTwiceRepeated).substr(0, 20));
    ticks(29);
    EXPECT_EQ(kiss.closeCalls, 1);  // the one of startUpComms
    ticks(1);
    EXPECT_EQ(kiss.closeCalls, 2);
    EXPECT_EQ(view.lastStatus(),
              "Connection error KISS 127.0.0.1:8001: frame incomplete, retrying in 30 s");
    EXPECT_NE(errorLog().find("KISS frame incomplete for 30 s"), std::string::npos);
}

TEST_F(RawFrames, AKissAttemptWithoutAnswerIsGivenUp) {
    start("CALLSIGN=N0CALL-5\r\nCOMMS=KISS\r\nKISS_ADDRESS=192.0.2.7:8100\r\n");
    EXPECT_EQ(kiss.host, "192.0.2.7");
    EXPECT_EQ(kiss.port, 8100);
    ticks(10);
    EXPECT_EQ(view.lastStatus(),
              "Connection error KISS 192.0.2.7:8100: no answer, retrying in 30 s");
}

TEST_F(RawFrames, ChoosingAnotherSourceClosesTheKissLink) {
    start("CALLSIGN=N0CALL-5\r\nCOMMS=KISS\r\n");
    kissOpened();
    form->changeConfig("COMMS=", "AGW", false);
    form->startUpComms();
    EXPECT_FALSE(kiss.open);
    EXPECT_EQ(transport.connectCalls, 1);
    form->kissLink().failed("late event");
    ticks(60);
    EXPECT_EQ(kiss.openCalls, 1);
}

}  // namespace
}  // namespace bremora
