// The own beacons leave through the packet source COMMS names, as that source's frames:
// an AGW "V" frame with its via list, or a KISS data frame holding the AX.25 UI frame.
#include <gtest/gtest.h>

#include <fstream>

#include "core/app/main_form.h"
#include "core/links/kiss_deframer.h"
#include "support/agw_frame.h"
#include "support/ax25_bytes.h"
#include "support/main_form_test.h"
#include "support/recording_kiss_transport.h"

namespace bremora {
namespace {

using namespace std::string_literals;

const std::string kLoadObject = ";BREMORA  *131200z5241.00N\\00230.00W? 0 In 10 Minutes";

// The engine's "V" frame: callsigns in the header, the via list before the information.
std::string agwViaFrame() {
    std::string bytes =
        testing::agwFrameBytes('V', "\x02WIDE1-1\0\0\0WIDE2-1\0\0\0"s + kLoadObject, 1);
    bytes.replace(8, 7, "G4XBR-5");
    bytes.replace(18, 4, "APRS");
    return bytes;
}

std::string kissUiFrame() {
    std::string bytes;
    appendKissDataFrame(bytes, 1,
                        testing::ax25UiBytes(
                            {"G4XBR", 5}, {{"WIDE1", 1, false}, {"WIDE2", 1, false}}, kLoadObject));
    return bytes;
}

class OwnFrames : public testing::MainFormTestBase {
  protected:
    void start(const std::string& comms, const std::string& unproto = "WIDE1-1|WIDE2-1") {
        std::ofstream(folder / "bremora.ini", std::ios::binary)
            << "CALLSIGN=G4XBR-5\r\nLATITUDE=5241.00N\r\nLONGITUDE=00230.00W\r\n"
               "PROBE_ENABLED=FALSE\r\nTX_ON_PORT=1\r\nCOMMS="
            << comms << "\r\nUNPROTO=" << unproto << "\r\n";
        form = std::make_unique<MainForm>(folder, clock, view, transport);
        form->kissLink().setTransport(&kiss);
        form->startUp();
        // Both links up: only the source in use may send.
        transport.connected = true;
        kiss.open = true;
    }

    testing::RecordingKissTransport kiss;
};

TEST_F(OwnFrames, TheBeaconLeavesOnlyThroughTheSourceInUse) {
    struct Case {
        const char* comms;
        std::vector<std::string> agw;
        std::vector<std::string> kiss;
    };
    const Case cases[] = {
        {"AGW", {agwViaFrame()}, {}},
        {"KISS", {}, {kissUiFrame()}},
        {"KISS Serial", {}, {kissUiFrame()}},
        // UI-View32 places objects; without its link nothing goes out.
        {"UI-View32", {}, {}},
    };
    for (const Case& c : cases) {
        start(c.comms);
        transport.sent.clear();
        form->testBeaconClick();
        EXPECT_EQ(transport.sent, c.agw) << c.comms;
        EXPECT_EQ(kiss.sent, c.kiss) << c.comms;
        form.reset();
        kiss.sent.clear();
    }
}

TEST_F(OwnFrames, AViaEntryTooLongForItsFieldStopsTheBeaconWithTheLinksOwnReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"AGW", "Beacon not sent: UNPROTO entries must be at most 10 characters"},
        {"KISS", "Beacon not sent: UNPROTO entry \"ABCDEFGHIJK\" is no AX.25 callsign"},
    };
    for (const auto& [comms, status] : cases) {
        start(comms, "WIDE1-1|ABCDEFGHIJK");
        transport.sent.clear();
        form->testBeaconClick();
        EXPECT_TRUE(transport.sent.empty()) << comms;
        EXPECT_TRUE(kiss.sent.empty()) << comms;
        EXPECT_EQ(view.lastStatus(), status) << comms;
        form.reset();
    }
}

}  // namespace
}  // namespace bremora
