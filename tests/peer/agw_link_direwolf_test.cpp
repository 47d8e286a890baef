// The program's packet engine link against a real direwolf on loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/app/main_form.h"
#include "core/decode/agw_decoder.h"
#include "core/decode/packet_airtime.h"
#include "core/links/agw_stream_reader.h"
#include "core/report/busy_figures.h"
#include "core/report/day_csv.h"
#include "core/stats/busy_text.h"
#include "gui/links/agw_socket.h"
#include "peer/direwolf_suite_test.h"
#include "support/fake_clock.h"
#include "support/recording_main_view.h"

namespace bremora {
namespace {

using testing::waitFor;

class DirewolfLinkTest : public testing::DirewolfSuiteTest {
  protected:
    void SetUp() override {
        DirewolfSuiteTest::SetUp();
        if (HasFatalFailure())
            return;
        setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
        form = std::make_unique<MainForm>(folder, clock, view, socket);
        socket.setHandlers({[this] { form->agwLink().connected(); },
                            [this](const std::string& bytes) {
                                form->agwLink().dataArrived(bytes);
                                record(bytes);
                            },
                            [this](const std::string& reason) { form->agwLink().error(reason); }});
        form->startUp();
        ASSERT_TRUE(waitFor([this] { return count('R') >= 1 && count('G') >= 1; }, 10000))
            << "no answer to R and G";
        // direwolf takes up a new client about once a second; a second answer shows
        // that monitoring is on for this connection.
        form->sendAgwFrame("", "", "", 'R', 0, "");
        ASSERT_TRUE(waitFor([this] { return count('R') >= 2; }, 10000));
    }
    void TearDown() override { unsetenv("WINEPREFIX"); }

    void record(const std::string& bytes) {
        reader.append(bytes);
        AgwFrame frame;
        while (reader.next(frame) == AgwStreamReader::Status::Frame)
            frames.push_back(frame);
    }
    int count(char kind) const {
        return static_cast<int>(std::count_if(
            frames.begin(), frames.end(), [kind](const AgwFrame& f) { return f.kind == kind; }));
    }
    std::vector<AgwFrame> framesOf(char kind) const {
        std::vector<AgwFrame> out;
        for (const auto& f : frames) {
            if (f.kind == kind)
                out.push_back(f);
        }
        return out;
    }

    testing::FakeClock clock{{2026, 12, 13, 12, 0, 30}};
    testing::RecordingMainView view;
    gui::AgwSocket socket;
    std::unique_ptr<MainForm> form;
    AgwStreamReader reader;
    std::vector<AgwFrame> frames;
};

TEST_F(DirewolfLinkTest, HeardPacketsOfEveryShapeAreDecodedAndHandedOn) {
    ASSERT_TRUE(peer->hear({
        "N0CALL-1>APRS,N0DIG-2*,WIDE2-1:!5241.00N/00230.00W-Test station",
        "N0IGT-10>APRS,WIDE2-1:}N0CALL-9>APRS,TCPIP,N0IGT-10*:!5241.00N/00230.00W>Mobile",
        "N0CALL-3>APRS:;BREMORA  *111654z5241.00N\\00230.00W? 37 In 10 Minutes",
        "N0PRB-1>APRS,N0DIG-2*,WIDE2-1:=5241.00N/00230.00W#PHG50304/Probe Enabled",
        "N0CALL-2>APRS:>status without digipeaters",
    }));
    ASSERT_TRUE(waitFor([this] { return count('U') >= 5; }, 20000)) << "heard " << count('U');

    struct Expected {
        std::string sender, source, path, info;
    };
    // Released direwolf marks no used digipeater, so paths arrive as written.
    const Expected expected[] = {
        {"N0CALL-1", "N0CALL-1 ", "N0DIG-2,WIDE2-1", "!5241.00N/00230.00W-Test station"},
        {"N0IGT-10", "N0CALL-9", "WIDE2-1", "!5241.00N/00230.00W>Mobile"},
        {"N0CALL-3", "N0CALL-3 ", "", ";BREMORA  *111654z5241.00N\\00230.00W? 37 In 10 Minutes"},
        {"N0PRB-1", "N0PRB-1 ", "N0DIG-2,WIDE2-1", "=5241.00N/00230.00W#PHG50304/Probe Enabled"},
        {"N0CALL-2", "N0CALL-2 ", "", ">status without digipeaters"},
    };
    const auto heard = framesOf('U');
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto packet = decodeRXAGW(heard[i].data);
        ASSERT_TRUE(packet.has_value()) << i;
        EXPECT_EQ(packet->source, expected[i].source) << i;
        EXPECT_EQ(packet->path, expected[i].path) << i;
        EXPECT_EQ(packet->info, expected[i].info) << i;
        // Channel 1 leaves the text starting with the "m" of "Fm".
        EXPECT_EQ(packet->header.rfind("m " + expected[i].sender + " To APRS", 0), 0u) << i;
        EXPECT_EQ(packet->header.back(), '\r') << i;
    }

    EXPECT_EQ(form->loadCounter().minutePackets(), 5);
    ASSERT_EQ(view.monitorLines.size(), 1u);
    EXPECT_EQ(view.monitorLines[0], "N0CALL-3   37");
    // The probe came over N0DIG-2, whose H bit the raw frame carries: one hop, the
    // WIDE2-1 after it being what is left of the path.
    ASSERT_EQ(view.probeLines.size(), 1u);
    EXPECT_EQ(view.probeLines[0], "N0PRB-1    100%  ( 1 )");
}

// The channel is busy for as long as the frames direwolf heard take at 1200 bit/s.
TEST_F(DirewolfLinkTest, HeardFramesGiveTheAirtimeTheirLengthImplies) {
    struct Sent {
        std::string source, digipeaters, info;
    };
    const Sent sent[] = {
        {"N0CALL-1", "N0DIG-2,WIDE2-1", "!5241.00N/00230.00W-Test station"},
        {"N0CALL-2", "", ">short"},
        {"N0LONG-7", "WIDE1-1,WIDE2-2", std::string(200, 'x')},
        {"N0IGT-10", "WIDE2-1", "}N0CALL-9>APRS,TCPIP,N0IGT-10*:>third party"},
    };
    std::vector<std::string> packets;
    std::vector<double> rebuiltSeconds;
    for (const Sent& s : sent) {
        packets.push_back(s.source + ">APRS" + (s.digipeaters.empty() ? "" : ",") + s.digipeaters +
                          ":" + s.info);
        HeardFrame frame;
        frame.destination = "APRS";
        frame.source = s.source;
        frame.digipeaters = s.digipeaters;
        frame.info = s.info;
        rebuiltSeconds.push_back(frameAirtimeSeconds(frame, 1200));
    }

    // An own frame, which direwolf hands back as transmitted, is on the channel too.
    form->sendAgwFrame("N0CALL-5", "APRS", ">own frame", 'M', 0, "");
    HeardFrame own;
    own.destination = "APRS";
    own.source = "N0CALL-5";
    own.info = ">own frame";
    double expectedSeconds = frameAirtimeSeconds(own, 1200);
    ASSERT_TRUE(peer->hear(packets));
    ASSERT_TRUE(
        waitFor([this] { return count('U') >= 4 && count('K') >= 4 && count('T') >= 1; }, 20000))
        << "heard " << count('U') << ", raw " << count('K') << ", sent back " << count('T');

    // The heard frames count with the airtime of their own bytes, which the engine's raw
    // frames give; the frame rebuilt from the monitor text comes within a stuffed bit or
    // two of it (the text does not show every bit of the address field).
    const auto raw = framesOf('K');
    for (std::size_t i = 0; i < std::size(sent); ++i) {
        const double seconds =
            rawFrameAirtimeSeconds(std::string_view(raw[i].data).substr(1), 1200);
        EXPECT_NEAR(seconds, rebuiltSeconds[i], 2.5 / 1200) << i;
        expectedSeconds += seconds;
    }

    // Each monitor text gives the length of its field, the one the frame carried.
    const auto heard = framesOf('U');
    for (std::size_t i = 0; i < std::size(sent); ++i) {
        const auto packet = decodeRXAGW(heard[i].data);
        ASSERT_TRUE(packet.has_value()) << i;
        EXPECT_EQ(agwFrameText(*packet).infoLength, sent[i].info.size()) << i;
    }
    EXPECT_EQ(form->loadCounter().minutePackets(), 5);
    // About 2.9 s of the minute: the 200-byte frame alone holds the channel 1.6 s.
    EXPECT_NEAR(form->loadCounter().minuteBusyPercent(), expectedSeconds / 60.0 * 100.0, 1e-9);
    EXPECT_GT(expectedSeconds, 2.5);

    // Stored at the roll-over, the minute's share reaches the web page and the CSV.
    clock.setTime(12, 1, 5);
    form->timer2Tick();
    clock.setTime(12, 1, 57);
    form->timer2Tick();
    const MinuteStore& store = form->loadCounter().minuteStore();
    const auto hundredths = static_cast<std::int16_t>(expectedSeconds / 60.0 * 10000.0 + 0.5);
    EXPECT_EQ(store[721].busyHundredthsPercent, hundredths);
    const std::string figures = busyFiguresText(busyFigures(store));
    EXPECT_EQ(figures, "Average " + percentText(hundredths) + " % busy, busiest minute " +
                           percentText(hundredths) + " % at 12:01");
    const std::string csv = dayCsvText(store);
    EXPECT_NE(csv.find("\r\n12:01,5,"), std::string::npos) << csv;
}

TEST_F(DirewolfLinkTest, OwnFramesComeBackAsTransmitted) {
    std::string via(1, '\x02');
    via += std::string("RELAY") + std::string(5, '\0') + "WIDE" + std::string(6, '\0');
    form->sendAgwFrame("N0CALL-5", "APRS", ">with a via list", 'V', 0, via);
    form->sendAgwFrame("N0CALL-5", "APRS", ">without digipeaters", 'M', 0, "");
    ASSERT_TRUE(waitFor([this] { return count('T') >= 2; }, 20000)) << "sent back " << count('T');
    const auto sent = framesOf('T');
    EXPECT_NE(sent[0].data.find("Fm N0CALL-5 To APRS Via RELAY,WIDE <UI"), std::string::npos);
    EXPECT_NE(sent[0].data.find("\r>with a via list\r"), std::string::npos);
    EXPECT_NE(sent[1].data.find("Fm N0CALL-5 To APRS <UI"), std::string::npos);
    EXPECT_NE(sent[1].data.find("\r>without digipeaters\r"), std::string::npos);
    // Own frames are decoded and counted like heard ones.
    EXPECT_EQ(form->loadCounter().minutePackets(), 2);
}

TEST_F(DirewolfLinkTest, APlaceholderCallsignPutsNothingOnTheAir) {
    form->changeConfig("CALLSIGN=", "NOCALL-10", true);
    form->testBeaconClick();
    form->timer1MinuteTick();
    // A frame of the test's own, sent after them, comes back first if they never went.
    form->sendAgwFrame("G4XBR-5", "APRS", ">marker", 'M', 0, "");
    ASSERT_TRUE(waitFor([this] { return count('T') >= 1; }, 20000));
    const auto sent = framesOf('T');
    EXPECT_NE(sent.front().data.find(">marker"), std::string::npos) << sent.front().data;
    EXPECT_EQ(std::count(view.statuses.begin(), view.statuses.end(),
                         "Nothing transmitted: NOCALL-10 is no callsign; enter yours in Setup"),
              1);
}

TEST_F(DirewolfLinkTest, TestBeaconPutsTheLoadObjectAndTheProbeOnTheAir) {
    form->testBeaconClick();
    ASSERT_TRUE(waitFor([this] { return count('T') >= 2; }, 20000)) << "sent back " << count('T');
    std::vector<std::string> infos;
    for (const auto& frame : framesOf('T'))
        infos.push_back(decodeRXAGW(frame.data)->info);
    EXPECT_EQ(infos[0], ";BREMORA  *131200z5241.00N\\00230.00W? 0 In 10 Minutes");
    EXPECT_EQ(infos[1], "=5241.00N\\00230.00W? PHG50304/Probe Enabled");
}

TEST_F(DirewolfLinkTest, AHeardLoadObjectEntersTheMonitorStationTable) {
    ASSERT_TRUE(peer->hear(
        {"N0MON-7>APRS,WIDE2-1:;BREMORA  *111654z5212.34N\\00123.45W? 12 In 10 Minutes"}));
    ASSERT_TRUE(waitFor([this] { return count('U') >= 1; }, 20000));
    const auto& stations = form->monitorStations().stations();
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_EQ(stations[0].callsign, "N0MON-7");
    EXPECT_EQ(stations[0].latitude, "5212.34N");
    EXPECT_EQ(stations[0].longitude, "00123.45W");
    EXPECT_EQ(stations[0].tenMinutePackets, 12);
}

}  // namespace
}  // namespace bremora
