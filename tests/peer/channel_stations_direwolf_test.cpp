// Who loads the channel, with the frames a real direwolf hands over on its AGW port: raw
// frames ("K") whose H bits tell a frame heard through a digipeater.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/main_form.h"
#include "core/channel/station_rows.h"
#include "core/links/agw_stream_reader.h"
#include "gui/links/agw_socket.h"
#include "peer/direwolf_suite_test.h"
#include "support/fake_clock.h"
#include "support/recording_main_view.h"

namespace bremora {
namespace {

using testing::waitFor;

class DirewolfChannelStationsTest : public testing::DirewolfSuiteTest {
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
                                reader.append(bytes);
                                AgwFrame frame;
                                while (reader.next(frame) == AgwStreamReader::Status::Frame)
                                    kinds += frame.kind;
                            },
                            [this](const std::string& reason) { form->agwLink().error(reason); }});
        form->startUp();
        ASSERT_TRUE(waitFor([this] { return count('R') >= 1 && count('G') >= 1; }, 10000));
        // direwolf takes up a new client about once a second: a second answer shows
        // that monitoring is on for this connection.
        form->sendAgwFrame("", "", "", 'R', 0, "");
        ASSERT_TRUE(waitFor([this] { return count('R') >= 2; }, 10000));
    }
    void TearDown() override { unsetenv("WINEPREFIX"); }

    int count(char kind) const {
        return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
    }

    testing::FakeClock clock{{2026, 12, 13, 12, 0, 30}};
    testing::RecordingMainView view;
    gui::AgwSocket socket;
    std::unique_ptr<MainForm> form;
    AgwStreamReader reader;
    std::string kinds;
};

// One packet heard from its sender and again from a digipeater: one frame of the
// station and one copy, and the minute's airtime split between the two classes.
TEST_F(DirewolfChannelStationsTest, APacketHeardDirectThenDigipeatedIsOneFrameAndOneCopy) {
    ASSERT_TRUE(peer->hear({
        "G4ABC-9>APRS,WIDE1-1,WIDE2-1:!5241.00N/00230.00W>Tracker on the move",
        "G4ABC-9>APRS,N0DIG-2*,WIDE2-1:!5241.00N/00230.00W>Tracker on the move",
    }));
    ASSERT_TRUE(waitFor([this] { return count('U') >= 2; }, 20000)) << "heard " << count('U');

    const ChannelStations& stations = form->channelStations();
    ASSERT_EQ(stations.stations().size(), 1u);
    const ChannelStation& station = stations.stations().front();
    EXPECT_EQ(station.callsign.view(), "G4ABC-9");
    EXPECT_EQ(station.frames, 1u);
    EXPECT_EQ(station.duplicates, 1u);
    EXPECT_EQ(station.path.view(), "WIDE1-1,WIDE2-1");
    const auto& split = stations.dayAirtime();
    EXPECT_GT(split[classIndex(AirtimeClass::Direct)], 0.2);
    EXPECT_GT(split[classIndex(AirtimeClass::Duplicate)], 0.2);
    // Both paths hold two addresses: the copy is as long on the air as the original.
    EXPECT_NEAR(split[classIndex(AirtimeClass::Direct)], split[classIndex(AirtimeClass::Duplicate)],
                0.01);

    // Closed at 12:01:57, the minute keeps the split beside its busy share.
    clock.set({2026, 12, 13, 12, 1, 5});
    form->timer2Tick();
    clock.set({2026, 12, 13, 12, 1, 57});
    form->timer2Tick();
    const MinuteSlot& slot = form->loadCounter().minuteStore()[721];
    EXPECT_EQ(slot.packets, 2);
    EXPECT_GT(slot.busySplitHundredths[classIndex(AirtimeClass::Direct)], 0);
    // Bit stuffing differs with the addresses: within a hundredth of a percent.
    EXPECT_NEAR(slot.busySplitHundredths[classIndex(AirtimeClass::Direct)],
                slot.busySplitHundredths[classIndex(AirtimeClass::Duplicate)], 1);
    EXPECT_EQ(slot.busySplitHundredths[classIndex(AirtimeClass::Digipeated)], 0);
    EXPECT_NEAR(
        slot.busySplitHundredths[0] + slot.busySplitHundredths[1] + slot.busySplitHundredths[2],
        slot.busyHundredthsPercent, 1);
}

// A packet heard only through a digipeater, then 20 s later direct from its sender: a
// frame heard direct is a transmission of its own, so the station has two frames, one
// digipeated and one direct, and no copy.
TEST_F(DirewolfChannelStationsTest, APacketHeardDigipeatedThenDirectIsTwoFramesAndNoCopy) {
    ASSERT_TRUE(peer->hear({"G4DEF-7>APRS,DIGI1*,WIDE2-1:!5241.00N/00230.00W-Home station"}));
    ASSERT_TRUE(waitFor([this] { return count('K') >= 1 && count('U') >= 1; }, 20000))
        << "raw " << count('K') << ", monitor " << count('U');
    clock.set({2026, 12, 13, 12, 0, 50});
    ASSERT_TRUE(peer->hear({"G4DEF-7>APRS,WIDE1-1,WIDE2-1:!5241.00N/00230.00W-Home station"}));
    ASSERT_TRUE(waitFor([this] { return count('K') >= 2 && count('U') >= 2; }, 20000))
        << "raw " << count('K') << ", monitor " << count('U');

    const ChannelStations& stations = form->channelStations();
    ASSERT_EQ(stations.stations().size(), 1u);
    const ChannelStation& station = stations.stations().front();
    EXPECT_EQ(station.callsign.view(), "G4DEF-7");
    EXPECT_EQ(station.frames, 2u);
    EXPECT_EQ(station.digipeated, 1u);
    EXPECT_EQ(station.duplicates, 0u);
    EXPECT_EQ(station.medianIntervalSeconds(), 20.0);
    // The path it asks for, from the frame heard direct.
    EXPECT_EQ(station.path.view(), "WIDE1-1,WIDE2-1");
    EXPECT_EQ(station.maxHops, 1);
    const auto& split = stations.dayAirtime();
    EXPECT_GT(split[classIndex(AirtimeClass::Direct)], 0.2);
    EXPECT_GT(split[classIndex(AirtimeClass::Digipeated)], 0.2);
    EXPECT_EQ(split[classIndex(AirtimeClass::Duplicate)], 0.0);
    EXPECT_NEAR(split[classIndex(AirtimeClass::Digipeated)],
                split[classIndex(AirtimeClass::Direct)], 0.01);

    clock.set({2026, 12, 13, 12, 1, 5});
    form->timer2Tick();
    clock.set({2026, 12, 13, 12, 1, 57});
    form->timer2Tick();
    const MinuteSlot& slot = form->loadCounter().minuteStore()[721];
    EXPECT_EQ(slot.packets, 2);
    EXPECT_GT(slot.busySplitHundredths[classIndex(AirtimeClass::Direct)], 0);
    EXPECT_GT(slot.busySplitHundredths[classIndex(AirtimeClass::Digipeated)], 0);
    EXPECT_EQ(slot.busySplitHundredths[classIndex(AirtimeClass::Duplicate)], 0);
}

}  // namespace
}  // namespace bremora
