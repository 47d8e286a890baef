/*
 * Checks the exact text of the two beacons: the load object, which lays out name, UTC time stamp,
 * position and comment in fixed places, and the probe beacon, which carries the position and a
 * PHGR group.
 */
#include "core/network/beacon_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace bremora {
namespace {

using namespace std::string_literals;

Settings positionedSettings() {
    Settings settings;
    settings.LATITUDE = "5241.00N";
    settings.LONGITUDE = "00230.00W";
    return settings;
}

struct LoadObjectCase {
    std::string name;
    DateTime utc;
    std::string comment;
    std::string expected;
};

TEST(BeaconTextsTest, LoadObjectFieldsAreByteExact) {
    // The name is padded with blanks to nine characters, so a nine-character name meets the '*'
    // directly and an empty one becomes nine blanks. The time stamp is day, hour and minute: the
    // 11th at 16:54 gives 111654z.
    const LoadObjectCase cases[] = {
        {"BREMORA",
         {2026, 5, 11, 16, 54, 0},
         "37 In 10 Minutes",
         ";BREMORA  *111654z5241.00N\\00230.00W? 37 In 10 Minutes"},
        {"BREMORA",
         {2026, 5, 3, 0, 5, 0},
         "0 In 10 Minutes",
         ";BREMORA  *030005z5241.00N\\00230.00W? 0 In 10 Minutes"},
        {"NINECHARS",
         {2026, 12, 31, 23, 59, 0},
         "5 In 10 Minutes",
         ";NINECHARS*312359z5241.00N\\00230.00W? 5 In 10 Minutes"},
        {"",
         {2026, 1, 1, 0, 0, 0},
         "1 In 10 Minutes",
         ";         *010000z5241.00N\\00230.00W? 1 In 10 Minutes"},
    };
    for (const auto& c : cases) {
        Settings settings = positionedSettings();
        settings.BREM_CALL = c.name;
        EXPECT_EQ(loadObjectText(settings, c.utc, c.comment), c.expected) << c.name;
    }
}

TEST(BeaconTextsTest, ProbeBeaconCarriesPositionAndPhgr) {
    const Settings settings = positionedSettings();
    // The position follows '=' with '\' between latitude and longitude, then "? " and the PHGR
    // text exactly as passed in.
    EXPECT_EQ(probeBeaconText(settings, settings.PROBE_PHGR),
              "=5241.00N\\00230.00W? PHG50304/Probe Enabled");
    EXPECT_EQ(probeBeaconText(settings, "PHG2360/"), "=5241.00N\\00230.00W? PHG2360/");
}

}  // namespace
}  // namespace bremora
