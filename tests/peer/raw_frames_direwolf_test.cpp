// Raw frames from a real direwolf: through its AGW port with "k" on, and through its KISS
// TCP port. Each heard frame is counted once, each probe gets the hops its H bits give,
// the airtime is that of the frame's own bytes, and through KISS the own load object
// goes on the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/app/main_form.h"
#include "core/decode/agw_decoder.h"
#include "core/links/agw_stream_reader.h"
#include "core/links/kiss_deframer.h"
#include "core/stats/airtime.h"
#include "gui/links/agw_socket.h"
#include "gui/links/kiss_port.h"
#include "peer/direwolf_suite_test.h"
#include "support/fake_clock.h"
#include "support/recording_main_view.h"

namespace bremora {
namespace {

using testing::waitFor;

const std::string kProbe = "=5241.00N/00230.00W#PHG50304/Probe Enabled";

// As transmitted (TNC2): repeated paths, an unrepeated one and a third-party packet.
const std::vector<std::string> kHeard = {
    "N0PRB-4>APRS,DIGI1*,DIGI2*:" + kProbe,
    "N0PRB-5>APRS,DIGI1*,WIDE1*,WIDE2-1:" + kProbe,
    "N0PRB-6>APRS,WIDE1-1,WIDE2-1:" + kProbe,
    "N0IGT-10>APRS,DIGI1*:}N0CALL-9>APRS,TCPIP,N0IGT-10*:>third party",
};

// The probe lines the H bits give: DIGI1 and DIGI2 are two hops; DIGI1 put its callsign
// in before the WIDE1 it used up, one hop; nothing repeated the third.
std::vector<std::string> expectedProbeLines() {
    return {"N0PRB-4    100%  ( 2 )", "N0PRB-5    100%  ( 1 )", "N0PRB-6    100%  ( 0 )"};
}

std::vector<std::string> sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

class RawFramesDirewolf : public testing::DirewolfSuiteTest {
  protected:
    void startForm(const std::string& extraSettings) {
        std::ofstream(folder / "bremora.ini", std::ios::binary | std::ios::app) << extraSettings;
        setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
        form = std::make_unique<MainForm>(folder, clock, view, agw);
        agw.setHandlers({[this] { form->agwLink().connected(); },
                         [this](const std::string& bytes) {
                             form->agwLink().dataArrived(bytes);
                             record(bytes);
                         },
                         [this](const std::string& reason) { form->agwLink().error(reason); }});
        kiss.serve(form->kissLink());
        form->startUp();
    }
    void TearDown() override {
        kiss.release();
        unsetenv("WINEPREFIX");
    }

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

    testing::FakeClock clock{{2026, 12, 13, 12, 0, 30}};
    testing::RecordingMainView view;
    gui::AgwSocket agw;
    gui::KissPort kiss;
    std::unique_ptr<MainForm> form;
    AgwStreamReader reader;
    std::vector<AgwFrame> frames;
};

TEST_F(RawFramesDirewolf, ThroughAgwEachFrameIsCountedOnceWithTheHopsOfItsHBits) {
    startForm("");
    ASSERT_TRUE(waitFor([this] { return count('R') >= 1; }, 10000));
    // direwolf takes up a new client about once a second; a second answer shows that
    // monitoring and raw frames are on for this connection.
    form->sendAgwFrame("", "", "", 'R', 0, "");
    ASSERT_TRUE(waitFor([this] { return count('R') >= 2; }, 10000));

    ASSERT_TRUE(peer->hear(kHeard));
    ASSERT_TRUE(waitFor([this] { return count('K') >= 4 && count('U') >= 4; }, 20000))
        << "raw " << count('K') << ", monitor " << count('U');

    EXPECT_EQ(form->loadCounter().minutePackets(), 4);
    EXPECT_EQ(sorted(view.probeLines), sorted(expectedProbeLines()));
    EXPECT_NE(std::find(view.probeLines.begin(), view.probeLines.end(), "N0PRB-4    100%  ( 2 )"),
              view.probeLines.end());

    // The airtime is that of the frames direwolf heard, byte for byte.
    double seconds = 0.0;
    for (const AgwFrame& frame : frames) {
        if (frame.kind == 'K')
            seconds += rawFrameAirtimeSeconds(std::string_view(frame.data).substr(1), 1200);
    }
    EXPECT_NEAR(form->loadCounter().minuteBusyPercent(), seconds / 60.0 * 100.0, 1e-9);
    // DIGI2's SSID byte has its H bit: 0x60 | 0x80 | end of address.
    const std::string& first = std::find_if(frames.begin(), frames.end(), [](const AgwFrame& f) {
                                   return f.kind == 'K';
                               })->data;
    EXPECT_EQ(static_cast<unsigned char>(first[1 + 4 * 7 - 1]), 0xE1);
}

TEST_F(RawFramesDirewolf, OwnFramesThroughAgwAreCountedOnce) {
    startForm("");
    ASSERT_TRUE(waitFor([this] { return count('R') >= 1; }, 10000));
    form->sendAgwFrame("", "", "", 'R', 0, "");
    ASSERT_TRUE(waitFor([this] { return count('R') >= 2; }, 10000));
    form->testBeaconClick();
    ASSERT_TRUE(waitFor([this] { return count('T') >= 2; }, 20000)) << "sent back " << count('T');
    // Give a raw twin, if one came, the time to arrive.
    waitFor([] { return false; }, 1500);
    EXPECT_EQ(form->loadCounter().minutePackets(), 2);
}

TEST_F(RawFramesDirewolf, ThroughKissTheFramesAreCountedAndTheLoadObjectGoesOnTheAir) {
    startForm("COMMS=KISS\r\nKISS_ADDRESS=127.0.0.1:" + std::to_string(peer->kissPort()) +
              "\r\nUNPROTO=WIDE1-1\r\n");
    ASSERT_TRUE(
        waitFor([this] { return view.lastStatus().rfind("Connected to KISS", 0) == 0; }, 10000))
        << view.lastStatus();
    // direwolf takes up a new client about once a second.
    waitFor([] { return false; }, 1500);

    ASSERT_TRUE(peer->hear(kHeard));
    ASSERT_TRUE(waitFor([this] { return form->loadCounter().minutePackets() >= 4; }, 20000))
        << form->loadCounter().minutePackets();
    waitFor([] { return false; }, 500);
    EXPECT_EQ(form->loadCounter().minutePackets(), 4);
    EXPECT_EQ(sorted(view.probeLines), sorted(expectedProbeLines()));
    EXPECT_EQ(count('U'), 0);

    form->testBeaconClick();
    ASSERT_TRUE(waitFor(
        [] { return peer->log().contains(QStringLiteral("G4XBR-5>APRS,WIDE1-1:;BREMORA  *")); },
        20000))
        << peer->log().toStdString();
    EXPECT_TRUE(peer->log().contains(QStringLiteral("0 In 10 Minutes")));
}

}  // namespace
}  // namespace bremora
