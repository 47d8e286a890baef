// The probe network on the paths today's network carries: probes sent with
// WIDE1-1,WIDE2-1 (and WIDE1-1,WIDE2-2) and repeated by tracing digipeaters, each a
// direwolf of its own, then heard by the engine Bremora is connected to, through its AGW
// port with raw frames and through its KISS port. The hop counts are those the frames
// prove, and the probe list, /metrics, /status.json and the stations table say the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "core/app/main_form.h"
#include "core/links/agw_stream_reader.h"
#include "core/status/metrics_text.h"
#include "core/status/status_json.h"
#include "core/status/status_sources.h"
#include "gui/links/agw_socket.h"
#include "gui/links/kiss_port.h"
#include "peer/direwolf_suite_test.h"
#include "support/fake_clock.h"
#include "support/recording_main_view.h"

namespace bremora {
namespace {

using testing::waitFor;

const std::string kProbe = ":=5241.00N/00230.00W#PHG50304/Probe Enabled";

// Each probe as the monitored engine hears it, by its sender: the digipeaters' own
// frames, made once for the suite.
struct HeardProbe {
    std::string callsign;
    std::string heard;  // the frame as the last digipeater sent it
    int hops;
};

std::vector<HeardProbe> heardProbes() {
    // Sender, path it asks for, the digipeaters that repeat it in turn.
    const struct {
        std::string callsign, path;
        std::vector<std::string> digipeaters;
    } sent[] = {
        {"M0PRB-1", "WIDE1-1,WIDE2-1", {}},
        {"M0PRB-2", "WIDE1-1,WIDE2-1", {"MB7UK"}},
        {"M0PRB-3", "WIDE1-1,WIDE2-1", {"MB7UK", "MB7UD"}},
        {"M0PRB-4", "WIDE1-1,WIDE2-2", {"MB7UK", "MB7UA", "MB7UB"}},
    };
    std::vector<HeardProbe> probes;
    for (const auto& s : sent) {
        std::string frame = s.callsign + ">APRS," + s.path + kProbe;
        for (const std::string& digipeater : s.digipeaters)
            frame = testing::digipeatedBy(digipeater, frame);
        probes.push_back({s.callsign, frame, static_cast<int>(s.digipeaters.size())});
    }
    return probes;
}

class ProbeNetworkDirewolf : public testing::DirewolfSuiteTest {
  protected:
    static void SetUpTestSuite() {
        DirewolfSuiteTest::SetUpTestSuite();
        probes = new std::vector<HeardProbe>(heardProbes());
    }
    static void TearDownTestSuite() {
        delete probes;
        probes = nullptr;
        DirewolfSuiteTest::TearDownTestSuite();
    }

    void startForm(const std::string& extraSettings) {
        std::ofstream(folder / "bremora.ini", std::ios::binary | std::ios::app) << extraSettings;
        setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
        form = std::make_unique<MainForm>(folder, clock, view, agw);
        agw.setHandlers({[this] { form->agwLink().connected(); },
                         [this](const std::string& bytes) {
                             form->agwLink().dataArrived(bytes);
                             reader.append(bytes);
                             AgwFrame frame;
                             while (reader.next(frame) == AgwStreamReader::Status::Frame)
                                 kinds += frame.kind;
                         },
                         [this](const std::string& reason) { form->agwLink().error(reason); }});
        kiss.serve(form->kissLink());
        form->startUp();
    }
    void startThroughAgw() {
        startForm("");
        ASSERT_TRUE(waitFor([this] { return count('R') >= 1; }, 10000));
        // direwolf takes up a new client about once a second; a second answer shows that
        // monitoring and raw frames are on for this connection.
        form->sendAgwFrame("", "", "", 'R', 0, "");
        ASSERT_TRUE(waitFor([this] { return count('R') >= 2; }, 10000));
    }
    void startThroughKiss() {
        startForm("COMMS=KISS\r\nKISS_ADDRESS=127.0.0.1:" + std::to_string(peer->kissPort()) +
                  "\r\nUNPROTO=WIDE1-1|WIDE2-1\r\n");
        ASSERT_TRUE(
            waitFor([this] { return view.lastStatus().rfind("Connected to KISS", 0) == 0; }, 10000))
            << view.lastStatus();
        waitFor([] { return false; }, 1500);
    }
    void TearDown() override {
        kiss.release();
        unsetenv("WINEPREFIX");
    }

    int count(char kind) const {
        return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
    }
    StatusSources sources() const {
        return {form->settings(),   form->loadCounter(),     form->monitorStations(),
                form->probeTable(), form->channelStations(), form->liveCounters(),
                clock.now()};
    }

    // Hears every probe and checks its hops in each window.
    void hearTheProbesAndCheckEveryWindow() {
        ASSERT_EQ(probes->size(), 4u);
        std::vector<std::string> frames;
        for (const HeardProbe& probe : *probes) {
            ASSERT_FALSE(probe.heard.empty()) << probe.callsign << " was not digipeated";
            frames.push_back(probe.heard);
        }
        ASSERT_TRUE(peer->hear(frames));
        ASSERT_TRUE(waitFor([this] { return form->loadCounter().minutePackets() >= 4; }, 20000))
            << form->loadCounter().minutePackets();

        std::vector<std::string> lines = view.probeLines;
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(lines,
                  (std::vector<std::string>{"M0PRB-1    100%  ( 0 )", "M0PRB-2    100%  ( 1 )",
                                            "M0PRB-3    100%  ( 2 )", "M0PRB-4    100%  ( 3 )"}));
        std::string metrics;
        renderMetrics(sources(), metrics);
        std::string json;
        renderStatusJson(sources(), json);
        std::map<std::string, int> mostHops;
        for (const ChannelStation& station : form->channelStations().stations())
            mostHops[std::string(station.callsign.view())] = station.maxHops;
        for (const HeardProbe& probe : *probes) {
            const std::string hops = std::to_string(probe.hops);
            EXPECT_NE(metrics.find("bremora_probe_reliability_ratio{hops=\"" + hops + "\"} 1\n"),
                      std::string::npos)
                << metrics;
            EXPECT_NE(json.find("{\"callsign\":\"" + probe.callsign + "\",\"hops\":" + hops + ","),
                      std::string::npos)
                << json;
            EXPECT_EQ(mostHops[probe.callsign], probe.hops) << probe.callsign;
        }
    }

    // A digipeater that finds no room for its callsign (a path already eight long) marks
    // the alias it used up instead: `MB7UK,MB7UD,WIDE2*` is the two callsigns' two hops;
    // the used-up WIDE2 after them adds none.
    void hearAFullPathProbeAndCheckItsHops() {
        ASSERT_TRUE(peer->hear({"M0PRB-5>APRS,MB7UK,MB7UD,WIDE2*" + kProbe}));
        ASSERT_TRUE(waitFor([this] { return !view.probeLines.empty(); }, 20000));
        EXPECT_EQ(view.probeLines, std::vector<std::string>{"M0PRB-5    100%  ( 2 )"});
        std::string metrics;
        renderMetrics(sources(), metrics);
        EXPECT_NE(metrics.find("bremora_probe_reliability_ratio{hops=\"2\"} 1\n"),
                  std::string::npos)
            << metrics;
        for (const ChannelStation& station : form->channelStations().stations())
            EXPECT_EQ(station.maxHops, 2) << station.callsign.view();
    }

    static inline std::vector<HeardProbe>* probes = nullptr;
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 30}};
    testing::RecordingMainView view;
    gui::AgwSocket agw;
    gui::KissPort kiss;
    std::unique_ptr<MainForm> form;
    AgwStreamReader reader;
    std::string kinds;
};

// What the digipeaters send: each puts its callsign in with the H bit; WIDE1-1 and the
// last hop of WIDE2-N are taken by the callsign alone.
TEST_F(ProbeNetworkDirewolf, TracingDigipeatersLeaveTheirCallsignsInThePath) {
    ASSERT_EQ(probes->size(), 4u);
    EXPECT_EQ((*probes)[0].heard, "M0PRB-1>APRS,WIDE1-1,WIDE2-1" + kProbe);
    EXPECT_EQ((*probes)[1].heard, "M0PRB-2>APRS,MB7UK*,WIDE2-1" + kProbe);
    EXPECT_EQ((*probes)[2].heard, "M0PRB-3>APRS,MB7UK,MB7UD*" + kProbe);
    EXPECT_EQ((*probes)[3].heard, "M0PRB-4>APRS,MB7UK,MB7UA,MB7UB*" + kProbe);
}

TEST_F(ProbeNetworkDirewolf, ThroughAgwRawFramesEveryWindowShowsTheHopsTheFramesProve) {
    startThroughAgw();
    if (HasFatalFailure())
        return;
    hearTheProbesAndCheckEveryWindow();
    EXPECT_EQ(form->loadCounter().minutePackets(), 4);
}

TEST_F(ProbeNetworkDirewolf, ThroughAgwRawFramesAFullPathCountsItsCallsignsOnly) {
    startThroughAgw();
    if (HasFatalFailure())
        return;
    hearAFullPathProbeAndCheckItsHops();
}

TEST_F(ProbeNetworkDirewolf, ThroughKissAFullPathCountsItsCallsignsOnly) {
    startThroughKiss();
    if (HasFatalFailure())
        return;
    hearAFullPathProbeAndCheckItsHops();
}

TEST_F(ProbeNetworkDirewolf, ThroughKissEveryWindowShowsTheHopsAndATestBeaconCountsOnce) {
    startThroughKiss();
    if (HasFatalFailure())
        return;
    hearTheProbesAndCheckEveryWindow();
    EXPECT_EQ(form->loadCounter().minutePackets(), 4);

    // The load object and the own probe: counted as they are sent, never again.
    form->testBeaconClick();
    EXPECT_EQ(form->loadCounter().minutePackets(), 6);
    EXPECT_EQ(view.lastStatus().rfind("1:Fm G4XBR-5 To APRS Via WIDE1-1,WIDE2-1 <UI", 0), 0u)
        << view.lastStatus();
    ASSERT_TRUE(waitFor(
        [] {
            return peer->log().contains(
                QStringLiteral("G4XBR-5>APRS,WIDE1-1,WIDE2-1:=5241.00N\\00230.00W? PHG50304"));
        },
        20000))
        << peer->log().toStdString();
    waitFor([] { return false; }, 1500);
    EXPECT_EQ(form->loadCounter().minutePackets(), 6);
}

// A fixed station beaconing the same text every 20 s, heard direct: every beacon is one
// of its frames, none a duplicate, 20 s apart.
TEST_F(ProbeNetworkDirewolf, TheSameBeaconHeardDirectEvery20sIsNoDuplicate) {
    startThroughAgw();
    if (HasFatalFailure())
        return;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(peer->hear({"G4FIX-1>APRS,WIDE1-1,WIDE2-1:!5241.00N/00230.00W-Fixed station"}));
        ASSERT_TRUE(waitFor([this, i] { return count('K') >= i + 1; }, 20000)) << i;
        clock.advance(20);
    }
    const auto& stations = form->channelStations().stations();
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_EQ(stations[0].frames, 4u);
    EXPECT_EQ(stations[0].duplicates, 0u);
    EXPECT_EQ(stations[0].medianIntervalSeconds(), 20.0);
    EXPECT_EQ(stations[0].maxHops, 0);
}

}  // namespace
}  // namespace bremora
