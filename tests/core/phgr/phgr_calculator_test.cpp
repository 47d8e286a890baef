/*
 * Tests the PHGR calculator and the path that saves its result. The calculator turns the power,
 * gain, height, direction, rate and comment entries into a probe beacon text, or into a refusal
 * that names the bad entry. savePhgrSettings writes an accepted group and rate into the settings
 * file and restarts the packet source. It also refuses a comma, which calculatePhgr lets through.
 * The form's next minute tick is then used to check that the saved group really goes out.
 */
#include "core/phgr/phgr_calculator.h"

#include <gtest/gtest.h>

#include "core/app/main_form.h"
#include "core/config/form_test_support.h"
#include "core/probe/phg.h"

namespace bremora {
namespace {

using namespace config_testing;

// The fields are strings as typed in the form, so the calculator's own parsing and refusals are
// what get tested.
PhgrEntries entries(const char* power, const char* gain, const char* height, const char* direction,
                    const char* perHour, const char* comment) {
    PhgrEntries e;
    e.power = power;
    e.gain = gain;
    e.height = height;
    e.direction = direction;
    e.perHour = perHour;
    e.comment = comment;
    return e;
}

TEST(PhgrCalculator, TheInitialEntriesGiveTheDefaultProbeText) {
    // Untouched entries reproduce the default PROBE_PHGR text that the beacon tests expect.
    EXPECT_EQ(calculatePhgr(PhgrEntries{}).beaconText, "PHG50304/Probe Enabled");
}

TEST(PhgrCalculator, PlainFiguresBecomeTheGroupAndTheComment) {
    const PhgrResult result = calculatePhgr(entries("50", "6", "20", "NE", "12", "Test"));
    EXPECT_EQ(result.beaconText, "PHG7161C/Test");
    EXPECT_EQ(result.refusal, "");
    // Fractions round half to even; blanks around a number do not matter.
    EXPECT_EQ(calculatePhgr(entries("24.5", " 9.5 ", "14.5", "N", "35", "")).beaconText,
              "PHG4098Z/");
}

TEST(PhgrCalculator, EntriesTheGroupCannotCarryAreRefusedByName) {
    // Refused here: heights under 8 or over 7240 feet, including zero, negatives and values beyond
    // 32 bits. Also rates outside 1 to 35, or written with leading zeros, blanks or a decimal
    // point. Also a direction not in the list, an empty gain, and a comment holding the \x1A
    // control byte.
    const std::pair<PhgrEntries, const char*> cases[] = {
        {entries("lots", "3", "10", "Omni", "4", ""), "Radio TX Power"},
        {entries("40000", "3", "10", "Omni", "4", ""), "Radio TX Power"},
        {entries("25", "", "10", "Omni", "4", ""), "Antenna Gain"},
        {entries("25", "3", "7", "Omni", "4", ""), "Height Above Local Terrain"},
        {entries("25", "3", "7240.51", "Omni", "4", ""), "Height Above Local Terrain"},
        {entries("25", "3", "0", "Omni", "4", ""), "Height Above Local Terrain"},
        {entries("25", "3", "-20", "Omni", "4", ""), "Height Above Local Terrain"},
        {entries("25", "3", "99999999999", "Omni", "4", ""), "Height Above Local Terrain"},
        // Beyond 32 bits either way: no height wraps round into the bands.
        {entries("25", "3", "-4294967196", "Omni", "4", ""), "Height Above Local Terrain"},
        {entries("25", "3", "4294967306", "Omni", "4", ""), "Height Above Local Terrain"},
        {entries("25", "3", "10", "North", "4", ""), "Antenna Direction"},
        {entries("25", "3", "10", "Omni", "36", ""), "Beacons TX Per Hour"},
        {entries("25", "3", "10", "Omni", "-1", ""), "Beacons TX Per Hour"},
        {entries("25", "3", "10", "Omni", "04", ""), "Beacons TX Per Hour"},
        {entries("25", "3", "10", "Omni", " 4", ""), "Beacons TX Per Hour"},
        {entries("25", "3", "10", "Omni", "4.0", ""), "Beacons TX Per Hour"},
        {entries("25", "3", "10", "Omni", "", ""), "Beacons TX Per Hour"},
        // A probe at 0 per hour is one that every listener ignores.
        {entries("25", "3", "10", "Omni", "0", ""), "Beacons TX Per Hour"},
        {entries("25", "3", "10", "Omni", "4", "Probe \x1A"), "Comment"},
    };
    for (const auto& [e, field] : cases) {
        const PhgrResult result = calculatePhgr(e);
        EXPECT_EQ(result.beaconText, "") << field;
        // Refusals begin with the entry's label, so this check holds whatever range text follows
        // it.
        EXPECT_TRUE(result.refusal.starts_with(field)) << result.refusal;
    }
}

// Every text the calculator gives is read back by the probe recognition as it was meant.
TEST(PhgrCalculator, EveryResultDecodesToTheBandsItWasMadeFrom) {
    // Every rate from 1 to 35, with the lowest, a middle and the highest height, must be
    // recognised as a probe and decode back. The comment's own PHG group checks that decoding
    // reads the group at the start of the text, not the decoy.
    for (int rate = 1; rate <= 35; ++rate) {
        for (const char* height : {"8", "15", "7240"}) {
            const std::string text =
                calculatePhgr(entries("81", "10", height, "NW", std::to_string(rate).c_str(),
                                      "PHG1111A/ decoy"))
                    .beaconText;
            ASSERT_TRUE(isProbePacket(text, "")) << text;
            const PhgValues values = decodePHG(text);
            EXPECT_EQ(values.rate, rate) << text;
            EXPECT_EQ(values.power, 81);
            // A gain entry of 10 decodes as 9, and NW as 315 degrees.
            EXPECT_EQ(values.gain, 9);
            EXPECT_EQ(values.direction, 315);
        }
    }
}

TEST(PhgrCalculator, RefusalsNameTheirEntryAndItsRange) {
    EXPECT_EQ(calculatePhgr(entries("25", "3", "10", "Omni", "0", "")).refusal,
              "Beacons TX Per Hour must be a whole number from 1 to 35, without leading zeros or "
              "blanks.");
    EXPECT_EQ(calculatePhgr(entries("25", "3", "10", "Omni", "4", "\x1A")).refusal,
              "Comment must use only Latin-1 (Western European) characters.");
    // Copied into another program, a comment may hold a comma.
    EXPECT_EQ(calculatePhgr(entries("25", "3", "10", "Omni", "4", "Probe, 4/hr")).beaconText,
              "PHG50304/Probe, 4/hr");
}

TEST(PhgrCalculator, TheCommentIsCutTo34CharactersWhenLeft) {
    const std::string forty(40, 'x');
    // Forty characters come back as the first 34; shorter comments are left unchanged.
    EXPECT_EQ(phgrCommentLostFocus(forty), std::string(34, 'x'));
    EXPECT_EQ(phgrCommentLostFocus("short"), "short");
}

class PhgrSaveTest : public ::testing::Test, protected FormOnScratchFolder {
  protected:
    void SetUp() override {
        // The file sets only CALLSIGN and LATITUDE, so every other setting starts from its
        // default. The nonzero latitude keeps the station off 0/0.
        writeBytes(folder.path() / "bremora.ini", "CALLSIGN=G4XBR-7\r\nLATITUDE=5241.00N\r\n");
        form.startUp();
    }
};

TEST_F(PhgrSaveTest, SavingChangesTheProbeThatTheNextMinuteSends) {
    const PhgrResult saved = savePhgrSettings(entries("50", "6", "20", "NE", "12", "Test"), form);
    ASSERT_EQ(saved.refusal, "");
    EXPECT_EQ(saved.beaconText, "PHG7161C/Test");
    // Existing lines stay as written and the new keys are appended with CRLF. PROBE_INTERVAL takes
    // the per-hour entry, 12.
    EXPECT_EQ(readBytes(folder.path() / "bremora.ini"),
              "CALLSIGN=G4XBR-7\r\nLATITUDE=5241.00N\r\nPROBE_PHGR=PHG7161C/Test\r\n"
              "PROBE_INTERVAL=12\r\n");
    EXPECT_EQ(form.settings().PROBE_INTERVAL, 12);
    // The packet source was restarted: closed and connected again.
    EXPECT_EQ(transport.connectCalls, 2);

    transport.connected = true;
    form.timer1MinuteTick();
    ASSERT_EQ(transport.sent.size(), 1u);
    const std::string& frame = transport.sent.front();
    // The default longitude 00000.00W appears beside the saved group, so the tick used the new
    // PROBE_PHGR without the form being started again.
    EXPECT_NE(frame.find("=5241.00N\\00000.00W? PHG7161C/Test"), std::string::npos);
}

TEST_F(PhgrSaveTest, ARefusedEntrySavesNothing) {
    const std::pair<PhgrEntries, const char*> cases[] = {
        {entries("50", "6", "5", "NE", "12", "Test"),
         "Height Above Local Terrain must be a number of feet from 8 to 7240."},
        {entries("50", "6", "20", "NE", "0", "Test"),
         "Beacons TX Per Hour must be a whole number from 1 to 35, without leading zeros or "
         "blanks."},
        // The file would give it back as "Probe| 4/hr", and the beacon would carry that.
        {entries("50", "6", "20", "NE", "4", "Probe, 4/hr"), "Comment must not hold a comma."},
        {entries("50", "6", "20", "NE", "4", "Sonde \x1A"),
         "Comment must use only Latin-1 (Western European) characters."},
    };
    const std::string before = readBytes(folder.path() / "bremora.ini");
    for (const auto& [e, message] : cases) {
        const PhgrResult saved = savePhgrSettings(e, form);
        EXPECT_EQ(saved.refusal, message);
        EXPECT_EQ(readBytes(folder.path() / "bremora.ini"), before);
        // connectCalls stays at the 1 from startUp, so a refused save does not restart the packet
        // source.
        EXPECT_EQ(transport.connectCalls, 1);
    }
    // PROBE_INTERVAL keeps the value it had before any save was tried.
    EXPECT_EQ(form.settings().PROBE_INTERVAL, 4);
}

}  // namespace
}  // namespace bremora
