/*
 * Drives Beacons through its public calls with a fake clock and a link that records frames,
 * UI-View objects and status messages, then checks what goes out, when, and why not. Settings
 * changed after construction take effect on the next call. Tests that need a fresh probe count
 * therefore build a new Beacons on a fresh link. The probe count starts at 60, the first tick that
 * may probe sends, and probeMinutes exposes the count. Refusals arrive as statuses, and each
 * reason is said once until it clears.
 */
#include "core/network/beacons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/network/recording_beacon_link.h"
#include "support/fake_clock.h"

namespace bremora {
namespace {

using namespace std::string_literals;
using testing::FakeClock;
using testing::RecordingBeaconLink;

// The probe made from the fixture's position and the default PROBE_PHGR, the same text
// beacon_texts_test expects.
constexpr const char* kProbeText = "=5241.00N\\00230.00W? PHG50304/Probe Enabled";

class BeaconsTest : public ::testing::Test {
  protected:
    BeaconsTest() {
        settings.CALLSIGN = "G4XBR-1";
        settings.LATITUDE = "5241.00N";
        settings.LONGITUDE = "00230.00W";
        // A port other than 0 lets each frame check show that the port is taken from TX_ON_PORT.
        settings.TX_ON_PORT = 2;
    }

    Settings settings;
    FakeClock clock{{2026, 5, 11, 16, 54, 0}};
    RecordingBeaconLink link;
    Beacons beacons{settings, clock, link};
};

TEST_F(BeaconsTest, LoadObjectGoesOutAsViaFrameFromOwnCallsign) {
    beacons.sendLoadObject("37 In 10 Minutes");
    ASSERT_EQ(link.frames.size(), 1u);
    const auto& frame = link.frames[0];
    EXPECT_EQ(frame.callFrom, "G4XBR-1");
    EXPECT_EQ(frame.callTo, "APRS");
    EXPECT_EQ(frame.data, ";BREMORA  *111654z5241.00N\\00230.00W? 37 In 10 Minutes");
    EXPECT_EQ(frame.kind, 'V');
    EXPECT_EQ(frame.port, 2);
    // Without an UNPROTO key the path is today's.
    EXPECT_EQ(frame.viaList, "\x02WIDE1-1\0\0\0WIDE2-1\0\0\0"s);
    EXPECT_TRUE(link.statuses.empty());
}

TEST_F(BeaconsTest, LoadObjectTimeStampIsUtcWhateverTheLocalZone) {
    // Local 01:05 on the 4th, two hours ahead of UTC.
    clock.set({2026, 5, 4, 1, 5, 0});
    // Local 01:05 on the 4th minus two hours is 23:05 on the 3rd, hence 032305z below.
    clock.utcOffsetSeconds = 2 * 3600;
    beacons.sendLoadObject("3 In 10 Minutes");
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_EQ(link.frames[0].data, ";BREMORA  *032305z5241.00N\\00230.00W? 3 In 10 Minutes");
}

struct UnprotoCase {
    std::string unproto;
    char kind;
    std::string viaList;
};

TEST_F(BeaconsTest, UnprotoPathChoosesFrameKindAndViaList) {
    // A non-empty path gives a 'V' frame whose via list counts and pads the calls as above. An
    // empty UNPROTO gives an 'M' frame with no via list at all.
    const UnprotoCase cases[] = {
        {"RELAY,WIDE", 'V', "\x02RELAY\0\0\0\0\0WIDE\0\0\0\0\0\0"s},
        {"WIDE2-2", 'V', "\x01WIDE2-2\0\0\0"s},
        {"", 'M', ""},
    };
    for (const auto& c : cases) {
        settings.UNPROTO = c.unproto;
        link.frames.clear();
        beacons.sendUnproto("hello");
        ASSERT_EQ(link.frames.size(), 1u) << c.unproto;
        EXPECT_EQ(link.frames[0].kind, c.kind) << c.unproto;
        EXPECT_EQ(link.frames[0].viaList, c.viaList) << c.unproto;
        EXPECT_EQ(link.frames[0].data, "hello");
        EXPECT_EQ(link.frames[0].callFrom, "G4XBR-1");
        EXPECT_EQ(link.frames[0].callTo, "APRS");
        EXPECT_EQ(link.frames[0].port, 2);
    }
}

TEST_F(BeaconsTest, OverlongSettingsRefuseTheBeaconWithAStatusMessage) {
    // Ten characters is one more than the nine the object name field holds, so the load object is
    // refused with a status naming BREM_CALL.
    settings.BREM_CALL = "BREMORA-10";
    beacons.sendLoadObject("37 In 10 Minutes");
    EXPECT_TRUE(link.frames.empty());
    ASSERT_EQ(link.statuses.size(), 1u);
    EXPECT_NE(link.statuses[0].find("BREM_CALL"), std::string::npos);

    // The probe beacon has no object name and still goes out.
    beacons.sendProbeBeacon();
    EXPECT_EQ(link.frames.size(), 1u);

    settings.BREM_CALL = "BREMORA";
    // ABCDEFGHIJK is longer than the ten-byte via entries, so both beacons are refused. Two more
    // statuses arrive, and the first of them names UNPROTO.
    settings.UNPROTO = "RELAY,WIDE2-2,ABCDEFGHIJK";
    link.frames.clear();
    beacons.sendLoadObject("37 In 10 Minutes");
    beacons.sendProbeBeacon();
    EXPECT_TRUE(link.frames.empty());
    ASSERT_EQ(link.statuses.size(), 3u);
    EXPECT_NE(link.statuses[1].find("UNPROTO"), std::string::npos);
}

TEST_F(BeaconsTest, AutoBeaconOffStopsLoadObjectButNotTestProbe) {
    settings.TX_BEACON = false;
    beacons.sendLoadObject("37 In 10 Minutes");
    EXPECT_TRUE(link.frames.empty());

    // With TX_BEACON off, test1Click still sends the probe. Only its zero-count load object is
    // held back, so one frame goes out instead of two.
    beacons.test1Click();
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_EQ(link.frames[0].data, kProbeText);
}

TEST_F(BeaconsTest, TestBeaconSendsZeroCountAndProbeWithoutTouchingTiming) {
    beacons.test1Click();
    // The test beacon sends the load object with a count of 0, then the probe. probeMinutes
    // staying at 60 shows that the regular probe count was left alone.
    ASSERT_EQ(link.frames.size(), 2u);
    EXPECT_EQ(link.frames[0].data, ";BREMORA  *111654z5241.00N\\00230.00W? 0 In 10 Minutes");
    EXPECT_EQ(link.frames[1].data, kProbeText);
    EXPECT_EQ(beacons.probeMinutes(), 60);

    // PROBE_ENABLED must be exactly TRUE for a probe; with FALSE only the load object goes.
    settings.PROBE_ENABLED = "FALSE";
    link.frames.clear();
    beacons.test1Click();
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_EQ(link.frames[0].data[0], ';');
}

TEST_F(BeaconsTest, UIView32GetsObjectsNamedForTheirKind) {
    settings.COMMS = "UI-View32";
    beacons.sendLoadObject("37 In 10 Minutes");
    beacons.sendProbeBeacon();
    EXPECT_TRUE(link.frames.empty());
    ASSERT_EQ(link.objects.size(), 2u);
    EXPECT_EQ(link.objects[0].objectName, "BREMORA");
    EXPECT_EQ(link.objects[0].comment, "37 In 10 Minutes");
    EXPECT_EQ(link.objects[1].objectName, "G4XBR-1");
    EXPECT_EQ(link.objects[1].comment, "PHG50304/Probe Enabled");
}

TEST_F(BeaconsTest, OtherCommsValuesSendNothing) {
    // COMMS must match AGW or UI-View32 exactly. A trailing blank or another letter case selects
    // no source, so neither test beacons nor ticks send anything.
    for (const char* comms : {"AGW ", "agw", "ui-view32", ""}) {
        settings.COMMS = comms;
        beacons.test1Click();
        beacons.timer1MinuteTick();
    }
    EXPECT_TRUE(link.frames.empty());
    EXPECT_TRUE(link.objects.empty());
}

// Minutes (1-based ticks) on which a probe goes out during the first `ticks` ticks.
std::vector<int> probeTicks(Beacons& beacons, RecordingBeaconLink& link, int ticks) {
    // Ticks are numbered from 1. A tick counts as a send when the frame list grew during it.
    std::vector<int> sent;
    for (int tick = 1; tick <= ticks; ++tick) {
        const auto before = link.frames.size();
        beacons.timer1MinuteTick();
        if (link.frames.size() != before)
            sent.push_back(tick);
    }
    return sent;
}

struct TimingCase {
    std::int16_t interval;
    std::vector<int> sentOn;
};

TEST_F(BeaconsTest, ProbeTimingFollowsRoundedMinutesPerProbe) {
    // PROBE_INTERVAL is probes per hour and becomes 60 / interval minutes, rounded half to even.
    // The count starts at 60, so tick 1 sends, then the probe repeats every that many ticks. For
    // example, 4 gives 15 minutes (1, 16, 31, 46), and 24 gives 2.5, taken as 2, so every other
    // tick.
    const TimingCase cases[] = {
        {4, {1, 16, 31, 46}},
        {6, {1, 11, 21, 31, 41}},
        {8, {1, 9, 17, 25, 33, 41}},  // 7.5 minutes taken as 8
        {24, {1,  3,  5,  7,  9,  11, 13, 15, 17, 19, 21, 23,
              25, 27, 29, 31, 33, 35, 37, 39, 41, 43, 45}},  // 2.5 minutes taken as 2
    };
    for (const auto& c : cases) {
        settings.PROBE_INTERVAL = c.interval;
        RecordingBeaconLink freshLink;
        Beacons fresh(settings, clock, freshLink);
        EXPECT_EQ(probeTicks(fresh, freshLink, 46), c.sentOn) << c.interval;
        for (const auto& frame : freshLink.frames)
            EXPECT_EQ(frame.data, kProbeText);
    }
}

TEST_F(BeaconsTest, ProbeIntervalNotAboveZeroSendsNothingAndSaysSoOnce) {
    // Zero and negative intervals both stop the probe. The status comes once over all 30 ticks,
    // not every tick, and the count is not advanced.
    for (std::int16_t interval : {0, -4}) {
        settings.PROBE_INTERVAL = interval;
        RecordingBeaconLink freshLink;
        Beacons fresh(settings, clock, freshLink);
        EXPECT_TRUE(probeTicks(fresh, freshLink, 30).empty()) << interval;
        ASSERT_EQ(freshLink.statuses.size(), 1u) << interval;
        EXPECT_EQ(freshLink.statuses[0], "Probe beacon off: PROBE_INTERVAL must be above 0");
        EXPECT_EQ(fresh.probeMinutes(), 60);
    }
}

TEST_F(BeaconsTest, ProbeTimingResumesAfterIntervalIsMended) {
    settings.PROBE_INTERVAL = 0;
    EXPECT_TRUE(probeTicks(beacons, link, 3).empty());
    settings.PROBE_INTERVAL = 4;
    // Tick 1 sends at once because the count stayed at 60 through the three idle ticks; the next
    // probe comes 15 ticks later.
    EXPECT_EQ(probeTicks(beacons, link, 16), (std::vector<int>{1, 16}));
    settings.PROBE_INTERVAL = 0;
    probeTicks(beacons, link, 3);
    // Going back to 0 brings the refusal again, so the once-only status is reset after a valid
    // interval has been used.
    EXPECT_EQ(link.statuses.size(), 2u);
}

TEST_F(BeaconsTest, DisabledProbingDoesNotAdvanceTheCount) {
    // Only the exact text TRUE enables probing. Lower case or a trailing blank counts as off, and
    // an off tick leaves the count at 60 with no status.
    for (const char* enabled : {"FALSE", "true", "TRUE "}) {
        settings.PROBE_ENABLED = enabled;
        beacons.timer1MinuteTick();
        EXPECT_EQ(beacons.probeMinutes(), 60) << enabled;
    }
    EXPECT_TRUE(link.frames.empty());
    EXPECT_TRUE(link.statuses.empty());

    settings.PROBE_ENABLED = "TRUE";
    beacons.timer1MinuteTick();
    // The first enabled tick sends and resets the count to 0; each later tick adds one.
    EXPECT_EQ(beacons.probeMinutes(), 0);
    beacons.timer1MinuteTick();
    EXPECT_EQ(beacons.probeMinutes(), 1);
}

struct UnreadyStation {
    const char* callsign;
    const char* latitude;
    const char* longitude;
};

TEST_F(BeaconsTest, NoStationOfOurOwnSendsNothingThroughEitherSourceAndSaysSoOnce) {
    // Placeholder callsigns with or without a suffix, an empty callsign and the 0/0 position each
    // stop every kind of send on both sources. The four kinds of call below together give a single
    // status.
    const UnreadyStation stations[] = {
        {"NOCALL-10", "5241.00N", "00230.00W"},
        {"N0CALL", "5241.00N", "00230.00W"},
        {"", "5241.00N", "00230.00W"},
        {"G4XBR-1", "0000.00N", "00000.00W"},
    };
    for (const char* comms : {"AGW", "UI-View32"}) {
        for (const auto& station : stations) {
            settings.COMMS = comms;
            settings.CALLSIGN = station.callsign;
            settings.LATITUDE = station.latitude;
            settings.LONGITUDE = station.longitude;
            RecordingBeaconLink freshLink;
            Beacons fresh(settings, clock, freshLink);
            fresh.test1Click();
            fresh.sendLoadObject("37 In 10 Minutes");
            probeTicks(fresh, freshLink, 20);
            fresh.sendUnproto(">direct");
            EXPECT_TRUE(freshLink.frames.empty()) << comms << " " << station.callsign;
            EXPECT_TRUE(freshLink.objects.empty()) << comms << " " << station.callsign;
            ASSERT_EQ(freshLink.statuses.size(), 1u) << comms << " " << station.callsign;
            EXPECT_EQ(freshLink.statuses[0].rfind("Nothing transmitted: ", 0), 0u);
            // The probe count waits, so the first probe follows the station's setting up.
            EXPECT_EQ(fresh.probeMinutes(), 60);
        }
    }
}

TEST_F(BeaconsTest, SavingTheOwnCallsignLetsTheNextProbeGoAtOnce) {
    settings.CALLSIGN = "NOCALL-10";
    EXPECT_TRUE(probeTicks(beacons, link, 5).empty());
    settings.CALLSIGN = "G4XBR-1";
    // The probe goes on the first tick after the callsign is set, because the count never left 60
    // while the station could not transmit.
    EXPECT_EQ(probeTicks(beacons, link, 16), (std::vector<int>{1, 16}));
    EXPECT_EQ(link.frames[0].callFrom, "G4XBR-1");
    // A new reason is said again.
    settings.LATITUDE = "0000.00N";
    settings.LONGITUDE = "00000.00W";
    beacons.test1Click();
    ASSERT_EQ(link.statuses.size(), 2u);
    // The new reason, the 0/0 position, is reported even though an earlier reason had already been
    // said.
    EXPECT_NE(link.statuses[1].find("0/0"), std::string::npos);
}

}  // namespace
}  // namespace bremora
