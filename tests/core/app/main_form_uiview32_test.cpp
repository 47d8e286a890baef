// The main form with COMMS "UI-View32": which calls reach the UI-View32 links and when.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/app/main_form.h"
#include "support/main_form_test.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;

// Records each link call in order as a short string, including object name and comment, so a test
// can compare the whole sequence.
class RecordingUiView32Link : public UiView32Link {
  public:
    void startUIView32Link() override { calls.push_back("link"); }
    void startUIView32ActiveX() override { calls.push_back("activex"); }
    void sendUIViewObject(const std::string& name, const std::string& comment) override {
        calls.push_back("object " + name + " " + comment);
    }
    void withdrawObject(const std::string& name) override { calls.push_back("withdraw " + name); }
    void closeUIView32Link() override { calls.push_back("close"); }

    std::vector<std::string> calls;
};

class MainFormUiView32Test : public testing::MainFormTestBase {
  protected:
    void startWith(const std::string& iniText) {
        std::ofstream(folder / "bremora.ini", std::ios::binary) << iniText;
        // The link goes in as the fifth constructor argument, which the other main form tests
        // leave out.
        form = std::make_unique<MainForm>(folder, clock, view, transport, &link);
        form->startUp();
    }

    RecordingUiView32Link link;
};

TEST_F(MainFormUiView32Test, BeaconsGoThroughTheLinkAndUnloadWithdrawsTheFixedNames) {
    startWith("CALLSIGN=G4XBR-7\r\nCOMMS=UI-View32\r\nBREM_CALL=MON1\r\nLATITUDE=5241.00N\r\n");
    // With COMMS UI-View32 the engine transport is never connected.
    EXPECT_EQ(transport.connectCalls, 0);
    form->testBeaconClick();
    form->unload();
    // The load object goes out under BREM_CALL's name MON1, yet unload withdraws BREMORA and the
    // callsign.
    const std::vector<std::string> expected = {"link",
                                               "activex",
                                               "object MON1 0 In 10 Minutes",
                                               "object G4XBR-7 PHG50304/Probe Enabled",
                                               "withdraw BREMORA",
                                               "withdraw G4XBR-7"};
    EXPECT_EQ(link.calls, expected);
}

TEST_F(MainFormUiView32Test, AnotherSourceEndsTheLinkAndUnloadWithdrawsNothing) {
    startWith("COMMS=AGW\r\n");
    form->unload();
    // With COMMS=AGW the engine connects and the only call the link sees is close.
    EXPECT_EQ(link.calls, std::vector<std::string>{"close"});
    EXPECT_EQ(transport.connectCalls, 1);
}

}  // namespace
}  // namespace bremora
