// Two radios on one engine: a real direwolf with two radio channels, each watched by its
// own program folder with MON_ON_PORT and TX_ON_PORT set to that channel, through AGW
// (raw frames, the header's port) and through KISS (the port nibble). Each program counts
// only its own channel's frames, and the two together count every frame once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/app/main_form.h"
#include "gui/links/agw_socket.h"
#include "gui/links/kiss_port.h"
#include "peer/direwolf_peer.h"
#include "support/fake_clock.h"
#include "support/recording_main_view.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::waitFor;

// What each radio channel hears, as transmitted (TNC2), on the paths the network uses.
const std::vector<std::vector<std::string>> kHeard = {
    {"G4AAA-1>APRS,WIDE1-1,WIDE2-1:!5241.00N/00230.00W-vhf one",
     "G4AAA-2>APRS,DIGI1*,WIDE2-1:>vhf two with 2:Fm in it", "G4AAA-3>APRS:>vhf three"},
    {"G4BBB-1>APRS,WIDE1-1,WIDE2-1:!5241.00N/00230.00W-hf one with 1:Fm in it",
     "G4BBB-2>APRS:>hf two"},
};
constexpr int kFrames = 5;

// One program folder watching one radio channel through one kind of link.
struct Station {
    int channel = 0;
    bool kiss = false;
    fs::path folder;
    testing::RecordingMainView view;
    gui::AgwSocket agw;
    gui::KissPort kissPort;
    std::unique_ptr<MainForm> form;

    bool connected() const {
        for (const std::string& status : view.statuses) {
            if (status.rfind("Connected to", 0) == 0)
                return true;
        }
        return false;
    }
    std::set<std::string> counted() const {
        std::set<std::string> callsigns;
        for (const ChannelStation& station : form->channelStations().stations())
            callsigns.insert(std::string(station.callsign.view()));
        return callsigns;
    }
};

class TwoRadiosDirewolf : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        peer = new testing::DirewolfPeer(2);
        peerStarted = peer->start();
    }
    static void TearDownTestSuite() {
        delete peer;
        peer = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(peerStarted) << "direwolf did not start";
        setenv("WINEPREFIX", (fs::path(peer->folder().toStdString()) / "no-wine").c_str(), 1);
    }
    void TearDown() override {
        for (auto& station : stations) {
            station->kissPort.release();
            station->agw.setHandlers({});
            station->form.reset();
        }
        unsetenv("WINEPREFIX");
    }

    static std::string callsignOf(int channel, bool kiss) {
        return "G4XBR-" + std::to_string(5 + channel + (kiss ? 2 : 0));
    }

    Station& startStation(int channel, bool kiss) {
        auto station = std::make_unique<Station>();
        station->channel = channel;
        station->kiss = kiss;
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        station->folder = fs::path(peer->folder().toStdString()) /
                          (name + "-channel" + std::to_string(channel) + (kiss ? "-kiss" : "-agw"));
        fs::create_directories(station->folder);
        // MON_ON_PORT counts ports from 1 as the engine's monitor text does; TX_ON_PORT is
        // the engine's port index (AGW) or KISS port, from 0.
        std::ofstream(station->folder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=" << callsignOf(channel, kiss) << "\r\nLATITUDE=5241.00N\r\n"
            << "LONGITUDE=00230.00W\r\nAGW_WINSOCK_PORT=" << peer->agwPort() << "\r\n"
            << "MON_ON_PORT=" << channel + 1 << "\r\nTX_ON_PORT=" << channel << "\r\n"
            << (kiss ? "COMMS=KISS\r\nKISS_ADDRESS=127.0.0.1:" + std::to_string(peer->kissPort()) +
                           "\r\n"
                     : std::string());
        Station& s = *station;
        s.form = std::make_unique<MainForm>(s.folder, clock, s.view, s.agw);
        s.agw.setHandlers({[&s] { s.form->agwLink().connected(); },
                           [&s](const std::string& bytes) { s.form->agwLink().dataArrived(bytes); },
                           [&s](const std::string& reason) { s.form->agwLink().error(reason); }});
        s.kissPort.serve(s.form->kissLink());
        s.form->startUp();
        stations.push_back(std::move(station));
        return s;
    }

    static inline testing::DirewolfPeer* peer = nullptr;
    static inline bool peerStarted = false;
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 30}};
    std::vector<std::unique_ptr<Station>> stations;
};

TEST_F(TwoRadiosDirewolf, EachProgramCountsOnlyItsOwnChannelAndTogetherEveryFrameOnce) {
    for (const bool kiss : {false, true}) {
        for (const int channel : {0, 1})
            startStation(channel, kiss);
    }
    ASSERT_TRUE(waitFor(
        [this] {
            return std::all_of(stations.begin(), stations.end(),
                               [](const auto& s) { return s->connected(); });
        },
        10000));
    // direwolf takes up a new client about once a second.
    waitFor([] { return false; }, 3000);

    ASSERT_TRUE(peer->hearOnChannels(kHeard));
    // Every program hears every frame of both channels.
    ASSERT_TRUE(waitFor(
        [this] {
            return std::all_of(stations.begin(), stations.end(), [](const auto& s) {
                return s->form->liveCounters().framesHeard() >= kFrames;
            });
        },
        30000))
        << peer->log().toStdString();
    waitFor([] { return false; }, 1000);

    for (const bool kiss : {false, true}) {
        SCOPED_TRACE(kiss ? "KISS" : "AGW raw frames");
        int together = 0;
        std::set<std::string> all;
        for (const auto& station : stations) {
            if (station->kiss != kiss)
                continue;
            SCOPED_TRACE("radio channel " + std::to_string(station->channel));
            const auto& heard = kHeard[static_cast<std::size_t>(station->channel)];
            std::set<std::string> own;
            for (const std::string& packet : heard)
                own.insert(packet.substr(0, packet.find('>')));
            EXPECT_EQ(station->form->liveCounters().framesHeard(), std::uint64_t{kFrames});
            EXPECT_EQ(station->form->liveCounters().packetsCounted(), heard.size());
            EXPECT_EQ(station->form->loadCounter().minutePackets(), static_cast<int>(heard.size()));
            EXPECT_EQ(station->counted(), own);
            together += station->form->loadCounter().minutePackets();
            const auto counted = station->counted();
            all.insert(counted.begin(), counted.end());
        }
        EXPECT_EQ(together, kFrames);
        EXPECT_EQ(all.size(), std::size_t{kFrames});
    }

    // Each sends its own beacons on its own channel.
    for (const auto& station : stations)
        station->form->testBeaconClick();
    for (const auto& station : stations) {
        const QString sent =
            QStringLiteral("[%1L] %2>")
                .arg(station->channel)
                .arg(QString::fromStdString(callsignOf(station->channel, station->kiss)));
        EXPECT_TRUE(waitFor([&] { return peer->log().contains(sent); }, 20000))
            << sent.toStdString() << "\n"
            << peer->log().toStdString();
    }
}

}  // namespace
}  // namespace bremora
