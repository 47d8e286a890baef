/*
 * Tests the main form against a recording view and transport. It covers the settings file at
 * start-up, the packet-engine handshake and frame stream, the guards on own beacons, and how
 * monitored frames reach the load counter, the monitor and probe lists, and the minute store. Each
 * test writes or leaves out bremora.ini in a scratch folder, builds a MainForm and calls startUp.
 * It then drives the form through agwLink(), the timer ticks and the button handlers, and checks
 * the recorded view, the sent frames and the files. Tests that vary settings build a second form
 * with a fresh recorder so its counts start at zero.
 */
#include "core/app/main_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/agw_frame.h"
#include "support/main_form_test.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::RecordingMainView;
using testing::RecordingTransport;
using testing::writeFile;

// One frame as the packet engine sends it: 36-byte header, then the data.
std::string engineFrame(char kind, const std::string& data, std::uint8_t port = 0) {
    return testing::agwFrameBytes(kind, data, port);
}

class MainFormTest : public testing::MainFormTestBase {
  protected:
    MainForm& startForm() {
        form = std::make_unique<MainForm>(folder, clock, view, transport);
        form->startUp();
        return *form;
    }
};

TEST_F(MainFormTest, FirstStartWritesTheDefaultFileAndConnectsToTheDefaultEngine) {
    startForm();
    EXPECT_EQ(readFile(folder / "bremora.ini"), "CALLSIGN=NOCALL-10\r\n");
    EXPECT_EQ(form->settings().CALLSIGN, "NOCALL-10");
    EXPECT_EQ(form->settings().UNPROTO, "WIDE1-1,WIDE2-1");
    EXPECT_TRUE(view.autoBeaconChecked);
    EXPECT_EQ(transport.host, "127.0.0.1");
    EXPECT_EQ(transport.port, 8000);
    EXPECT_EQ(view.colourButton, colours::white);
    // Every graph got its grey plot area at start-up.
    for (auto* canvas : {&view.distribution, &view.window, &view.day, &view.hop}) {
        ASSERT_FALSE(canvas->calls.empty());
        EXPECT_EQ(canvas->calls.front().kind, testing::RecordingCanvas::Kind::Box);
    }
}

// Frames that would go on the air: unproto frames with ("V") or without ("M") a via list.
std::vector<std::string> framesOnAir(const RecordingTransport& transport) {
    std::vector<std::string> sent;
    // Byte 4 of an engine header is the frame kind, as the handshake test shows; anything of five
    // bytes or fewer cannot be checked and is skipped.
    for (const std::string& frame : transport.sent) {
        if (frame.size() > 4 && (frame[4] == 'V' || frame[4] == 'M'))
            sent.push_back(frame);
    }
    return sent;
}

TEST_F(MainFormTest, FirstStartTransmitsNothingUntilTheOwnStationIsSaved) {
    startForm();
    // With no settings file the form offers setup exactly once.
    ASSERT_EQ(view.setupOffers.size(), 1u);
    transport.connected = true;
    form->agwLink().connected();
    // Eleven minutes: a load object is due at the tenth and the probe at the first.
    for (int minute = 1; minute <= 11; ++minute) {
        clock.setTime(12, minute, 5);
        form->timer2Tick();
        clock.setTime(12, minute, 57);
        form->timer2Tick();
        form->timer1MinuteTick();
    }
    form->testBeaconClick();
    EXPECT_TRUE(framesOnAir(transport).empty());
    // The refusal is reported once, however many beacons the timers and the click tried to send.
    EXPECT_EQ(std::count(view.statuses.begin(), view.statuses.end(),
                         "Nothing transmitted: NOCALL-10 is no callsign; enter yours in Setup"),
              1);

    // A callsign alone still leaves the position at 0/0.
    form->changeConfig("CALLSIGN=", "g4xbr-10", true);
    form->testBeaconClick();
    EXPECT_TRUE(framesOnAir(transport).empty());

    form->changeConfigs({{"LATITUDE=", "5241.00N", true}, {"LONGITUDE=", "00230.00W", true}});
    form->testBeaconClick();
    const auto sent = framesOnAir(transport);
    ASSERT_EQ(sent.size(), 2u);  // load object and probe beacon
    // Bytes 8 to 15 of the header are the sending callsign, upper-cased from the g4xbr-10 that was
    // entered.
    EXPECT_EQ(sent[0].substr(8, 8), std::string("G4XBR-10"));
    EXPECT_NE(sent[0].find("WIDE1-1"), std::string::npos);
}

TEST_F(MainFormTest, AStartWithASettingsFileOffersNoSetup) {
    writeFile(folder / "bremora.ini", "CALLSIGN=NOCALL-10\r\n");
    startForm();
    EXPECT_TRUE(view.setupOffers.empty());
}

TEST_F(MainFormTest, AnExistingSettingsFileInCapitalsIsNotRewritten) {
    writeFile(folder / "BREMORA.INI", "CALLSIGN=G0ABC\r\nCOMMS=agw\r\n");
    startForm();
    // On a file system that ignores case both names are the same file; otherwise a separate
    // lower-case file must not appear.
    EXPECT_FALSE(fs::exists(folder / "bremora.ini") &&
                 !fs::equivalent(folder / "bremora.ini", folder / "BREMORA.INI"));
    EXPECT_EQ(readFile(folder / "BREMORA.INI"), "CALLSIGN=G0ABC\r\nCOMMS=agw\r\n");
}

TEST_F(MainFormTest, OnlyTheExactCommsAgwOpensTheEngineLink) {
    // Matching is exact: lower case and a trailing blank keep the link shut just as NONE does, and
    // each form closes the transport once.
    for (const char* comms : {"agw", "AGW ", "NONE"}) {
        writeFile(folder / "bremora.ini", std::string("COMMS=") + comms + "\r\n");
        RecordingTransport fresh;
        // A fresh transport per case, so the connect and close counts start at zero.
        MainForm other(folder, clock, view, fresh);
        other.startUp();
        EXPECT_EQ(fresh.connectCalls, 0) << comms;
        EXPECT_EQ(fresh.closeCalls, 1) << comms;
    }
}

TEST_F(MainFormTest, APortThatIsNotANumberReportsAConnectionError) {
    writeFile(folder / "bremora.ini", "AGW_WINSOCK_PORT=eight\r\n");
    startForm();
    EXPECT_EQ(transport.connectCalls, 0);
    EXPECT_EQ(view.lastStatus(),
              "Connection error AGW: AGW_WINSOCK_PORT must be a port from 1 to 65535");
}

TEST_F(MainFormTest, ConnectingSendsVersionPortsMonitorAndRawFrameRequests) {
    startForm();
    transport.connected = true;
    form->agwLink().connected();
    // Each request is a bare 36-byte header, all zero except the kind at byte 4, sent in this
    // order.
    ASSERT_EQ(transport.sent.size(), 4u);
    const char kinds[] = {'R', 'G', 'm', 'k'};
    for (std::size_t i = 0; i < 4; ++i) {
        std::string expected(36, '\0');
        expected[4] = kinds[i];
        EXPECT_EQ(transport.sent[i], expected);
    }
}

TEST_F(MainFormTest, FramesAreCutOutOfTheStreamAcrossReads) {
    startForm();
    const std::string monitor =
        " 1:Fm N0CALL-1 To APRS Via WIDE1-1,WIDE2-1 <UI pid=F0 Len=24 PF=0 >[07:33:31]\r"
        "!5241.00N/00230.00W-Test\r" +
        std::string(1, '\0');
    const std::string stream = engineFrame('R', std::string(8, '\x01')) +
                               engineFrame('G', "1;Port1 first soundcard mono;") +
                               engineFrame('U', monitor) + engineFrame('U', monitor);
    // Delivered in awkward pieces: a header split in two, two frames in one read.
    form->agwLink().dataArrived(stream.substr(0, 20));
    // The 'R' frame is 36 + 8 = 44 bytes and the 'G' frame 36 + 29 = 65, ending at byte 109. The
    // first read stops inside the first header. The second read finishes 'R', carries all of 'G'
    // and 11 bytes of the first 'U' header. The third holds the rest of both monitor frames.
    form->agwLink().dataArrived(stream.substr(20, 100));
    form->agwLink().dataArrived(stream.substr(120));
    // Both monitored frames are counted, although each one arrived split across reads.
    EXPECT_EQ(form->loadCounter().minutePackets(), 2);
    EXPECT_TRUE(view.lampLit);
    // The "G" answer reached the status line without its first character.
    EXPECT_NE(std::find(view.statuses.begin(), view.statuses.end(), ";Port1 first soundcard mono;"),
              view.statuses.end());
    // And to the view as the port list, which a log writes in its own way.
    EXPECT_EQ(view.enginePorts, std::vector<std::string>{"1;Port1 first soundcard mono;"});
}

TEST_F(MainFormTest, AnInsaneFrameLengthDropsTheConnectionAndIsLogged) {
    startForm();
    transport.connected = true;
    std::string header(36, '\0');
    header[4] = 'U';
    // The AGW data length is the four little-endian bytes 28 to 31, so 0x7F in the top byte claims
    // 0x7F000000, which is 2,130,706,432 bytes.
    header[31] = '\x7F';  // about two gigabytes claimed
    form->agwLink().dataArrived(header);
    EXPECT_EQ(view.lastStatus(),
              "Connection error AGW 127.0.0.1:8000: frame length beyond any sane frame, retrying "
              "in 30 s");
    EXPECT_FALSE(transport.connected);
    // The error file records the header with its zero bytes written as \0 escapes.
    EXPECT_NE(
        readFile(folder / "corvel32.err")
            .find("\"Frame length beyond any sane frame, connection dropped: AGW frame: \\0\\0"),
        std::string::npos);
}

TEST_F(MainFormTest, ALoadObjectOnAnotherPortIsListedButNotCounted) {
    writeFile(folder / "bremora.ini", "MON_ON_PORT=2\r\n");
    startForm();
    const std::string monitor =
        " 1:Fm N0CALL-3 To APRS Via WIDE2-1 <UI pid=F0 Len=50 >[12:00:00]\r"
        ";BREMORA  *111654z5241.00N\\00230.00W? 37 In 10 Minutes\r";
    // The frame comes on engineFrame's default port while MON_ON_PORT names 2, so it is listed but
    // the load counter stays at zero.
    form->agwLink().dataArrived(engineFrame('U', monitor));
    ASSERT_EQ(view.monitorLines.size(), 1u);
    EXPECT_EQ(view.monitorLines[0], "N0CALL-3   37");
    EXPECT_EQ(form->loadCounter().minutePackets(), 0);
}

TEST_F(MainFormTest, ABeaconIsDroppedWhileTheLinkIsDown) {
    // No handshake frames are sent, since connected() is never called.
    writeFile(folder / "bremora.ini", "CALLSIGN=G4XBR-10\r\nLATITUDE=5241.00N\r\n");
    startForm();
    form->testBeaconClick();
    EXPECT_TRUE(transport.sent.empty());
    transport.connected = true;
    // Nothing was queued while the link was down: this click sends only its own two frames.
    form->testBeaconClick();
    EXPECT_EQ(transport.sent.size(), 2u);  // load object and probe beacon
}

TEST_F(MainFormTest, AutoSystrayMinimisesOnlyForExactlyTrue) {
    // Only the exact upper-case TRUE minimises, checked after one timer3 tick.
    for (const auto& [value, minimised] :
         std::vector<std::pair<std::string, int>>{{"TRUE", 1}, {"true", 0}, {"FALSE", 0}}) {
        writeFile(folder / "bremora.ini", "AUTO_SYSTRAY=" + value + "\r\n");
        RecordingMainView fresh;
        MainForm other(folder, clock, fresh, transport);
        other.startUp();
        other.timer3Tick();
        EXPECT_EQ(fresh.minimiseCalls, minimised) << value;
    }
}

TEST_F(MainFormTest, AutoBeaconClickTogglesTheMarkAndSavesIt) {
    startForm();
    form->autoBeaconClick();
    EXPECT_FALSE(view.autoBeaconChecked);
    EXPECT_NE(readFile(folder / "bremora.ini").find("TX_BEACON=FALSE\r\n"), std::string::npos);
    form->autoBeaconClick();
    EXPECT_TRUE(view.autoBeaconChecked);
    EXPECT_NE(readFile(folder / "bremora.ini").find("TX_BEACON=TRUE\r\n"), std::string::npos);
}

TEST_F(MainFormTest, TheMinuteStoresTheProbeTablesHopFigures) {
    startForm();
    const std::string probe =
        " 1:Fm N0PRB-1 To APRS Via N0DIG-2*,WIDE2-1 <UI pid=F0 Len=40 >[12:00:40]\r"
        "=5241.00N/00230.00W#PHG50304/Probe Enabled\r";
    form->agwLink().dataArrived(engineFrame('U', probe));
    ASSERT_EQ(view.probeLines.size(), 1u);
    // N0DIG-2 repeated it once; the WIDE2-1 after it is what is left of the path.
    EXPECT_EQ(view.probeLines[0], "N0PRB-1    100%  ( 1 )");
    // Arm in second 5 of the next minute, close it in second 57.
    clock.setTime(12, 1, 5);
    form->timer2Tick();
    clock.setTime(12, 1, 57);
    form->timer2Tick();
    // Minute 721 of the day is 12:01 (12 × 60 + 1), the minute armed and closed just above.
    const MinuteSlot& slot = form->loadCounter().minuteStore()[721];
    EXPECT_TRUE(slot.filled);
    EXPECT_EQ(slot.packets, 1);
    // The index is the hop count: one digipeater marked used puts the probe's 100% at hop 1, and
    // hop 3 stays 0.
    EXPECT_EQ(slot.hopReliability[1], 100);
    EXPECT_EQ(slot.hopReliability[3], 0);
    // The engine's source keeps the blank that ended it, as the station is keyed.
    EXPECT_EQ(slot.hopStationText(1), "N0PRB-1  (100%) ");
}

TEST_F(MainFormTest, AUiView32LineIsDecodedFilteredAndCounted) {
    writeFile(folder / "bremora.ini", "COMMS=NONE\r\nMON_ON_PORT=1\r\n");
    startForm();
    // Three texts arrive: one on port 1 with a lower-case source, one on port 2, and one whose
    // path shows it came through the Internet (qAR); only the first is counted.
    form->uiView32Source().textChanged(
        "12:34:56 n0call-1*>APRS,N0DIG-2*,WIDE2-1 Port=1\r\n!5241.00N/00230.00W-Test\r\n");
    form->uiView32Source().textChanged("12:34:57 N0CALL-2>APRS Port=2\r\n>on another port\r\n");
    form->uiView32Source().textChanged(
        "12:34:58 N0CALL-3>APRS,qAR,N0IG Port=1\r\n>from the Internet\r\n");
    EXPECT_EQ(form->loadCounter().minutePackets(), 1);
    EXPECT_EQ(form->loadCounter().topUserCount(), 1);
}

}  // namespace
}  // namespace bremora
