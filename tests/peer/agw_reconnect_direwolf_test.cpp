// The packet engine stops and starts again on the same port: the program connects
// again by itself and counts packets as before, without a touch.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <filesystem>
#include <fstream>

#include "core/app/main_form.h"
#include "core/links/agw_stream_reader.h"
#include "gui/links/agw_socket.h"
#include "peer/direwolf_peer.h"
#include "support/fake_clock.h"
#include "support/recording_main_view.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;
using testing::DirewolfPeer;
using testing::waitFor;

class DirewolfReconnectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(peer.start()) << "direwolf did not start";
        folder = fs::path(peer.folder().toStdString()) / "program";
        fs::create_directories(folder);
        setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
        std::ofstream(folder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=N0CALL-5\r\nAGW_WINSOCK_PORT=" << peer.agwPort()
            << "\r\nAGW_RECONNECT_SECONDS=1\r\n";
        form = std::make_unique<MainForm>(folder, clock, view, socket);
        socket.setHandlers({[this] {
                                reader.reset();
                                answersToR = 0;
                                form->agwLink().connected();
                            },
                            [this](const std::string& bytes) {
                                form->agwLink().dataArrived(bytes);
                                record(bytes);
                            },
                            [this](const std::string& reason) { form->agwLink().error(reason); }});
        form->startUp();
    }
    void TearDown() override { unsetenv("WINEPREFIX"); }

    void record(const std::string& bytes) {
        reader.append(bytes);
        AgwFrame frame;
        while (reader.next(frame) == AgwStreamReader::Status::Frame) {
            if (frame.kind == 'R')
                ++answersToR;
        }
    }

    // The event loop with the main window's one-second timer, until `done` holds.
    bool runUntil(const std::function<bool()>& done, int timeoutMs) {
        QElapsedTimer second;
        second.start();
        return waitFor(
            [&] {
                if (second.elapsed() >= 1000) {
                    form->timer2Tick();
                    second.restart();
                }
                return done();
            },
            timeoutMs);
    }

    // direwolf takes up a new client about once a second; an answer to a later "R"
    // shows that monitoring is on for this connection.
    bool monitoring() {
        if (!runUntil([this] { return answersToR >= 1; }, 10000))
            return false;
        form->sendAgwFrame("", "", "", 'R', 0, "");
        return runUntil([this] { return answersToR >= 2; }, 10000);
    }

    bool statusStartsWith(const std::string& text) const {
        return view.lastStatus().rfind(text, 0) == 0;
    }

    DirewolfPeer peer;
    fs::path folder;
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 30}};
    testing::RecordingMainView view;
    gui::AgwSocket socket;
    std::unique_ptr<MainForm> form;
    AgwStreamReader reader;
    int answersToR = 0;
};

TEST_F(DirewolfReconnectTest, TheEngineRestartedOnTheSamePortIsConnectedAgainAndCounted) {
    ASSERT_TRUE(monitoring());
    ASSERT_TRUE(peer.hear({"N0CALL-1>APRS,WIDE2-1:!5241.00N/00230.00W-before"}));
    ASSERT_TRUE(runUntil([this] { return form->loadCounter().minutePackets() == 1; }, 20000));

    peer.stop();
    // The address and the system's reason, as the KISS link says them.
    const std::string address = "127.0.0.1:" + std::to_string(peer.agwPort());
    ASSERT_TRUE(runUntil(
        [&] {
            return view.lastStatus() == "Connection error AGW " + address +
                                            ": The remote host closed the connection, retrying "
                                            "in 1 s";
        },
        10000))
        << view.lastStatus();
    // Refused while the engine is away, tried again every second.
    ASSERT_TRUE(runUntil(
        [&] {
            return view.lastStatus() ==
                   "Connection error AGW " + address + ": Connection refused, retrying in 1 s";
        },
        5000))
        << view.lastStatus();
    ASSERT_TRUE(runUntil([this] { return statusStartsWith("Connecting to 127.0.0.1:"); }, 5000));

    ASSERT_TRUE(peer.start()) << "direwolf did not start again";
    ASSERT_TRUE(monitoring()) << view.lastStatus();
    EXPECT_NE(std::find(view.statuses.begin(), view.statuses.end(),
                        "Connected to 127.0.0.1:" + std::to_string(peer.agwPort())),
              view.statuses.end());
    // A direwolf just started drops what it hears in its first seconds of audio.
    runUntil([] { return false; }, 3000);
    ASSERT_TRUE(peer.hear({"N0CALL-2>APRS,WIDE2-1:!5241.00N/00230.00W-after"}));
    EXPECT_TRUE(runUntil([this] { return form->loadCounter().minutePackets() == 2; }, 20000));
}

}  // namespace
}  // namespace bremora
