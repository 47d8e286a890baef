/*
 * Checks whyStationCannotTransmit. It returns an empty text when the settings allow sending and
 * otherwise a reason that points to Setup.
 */
#include "core/network/station_check.h"

#include <gtest/gtest.h>

namespace bremora {
namespace {

struct StationCase {
    const char* callsign;
    const char* latitude;
    const char* longitude;
    bool mayTransmit;
};

TEST(StationCheck, PlaceholderCallsignsAndPositionZeroMayNotTransmit) {
    // NOCALL and N0CALL are refused in any letter case, with an SSID and with blanks around them,
    // and so are empty and blank callsigns. A zero latitude or zero longitude alone is accepted,
    // but both zero in either hemisphere, or both empty, is refused. Calls that only start like a
    // placeholder, such as NOCALLX or N0CAL-1, pass.
    const StationCase cases[] = {
        {"G4XBR-1", "5241.00N", "00230.00W", true},
        {"MW0PRB", "5241.00N", "00000.00W", true},   // on the Greenwich meridian
        {"G4XBR-1", "0000.00N", "00230.00E", true},  // on the equator
        {"NOCALL-10", "5241.00N", "00230.00W", false},
        {"NOCALL", "5241.00N", "00230.00W", false},
        {"n0call-7", "5241.00N", "00230.00W", false},
        {" N0CALL ", "5241.00N", "00230.00W", false},
        {"", "5241.00N", "00230.00W", false},
        {"   ", "5241.00N", "00230.00W", false},
        {"G4XBR-1", "0000.00N", "00000.00W", false},
        {"G4XBR-1", "0000.00S", "00000.00E", false},
        {"G4XBR-1", "", "", false},
        // Calls that only start like a placeholder are real.
        {"NOCALLX", "5241.00N", "00230.00W", true},
        {"N0CAL-1", "5241.00N", "00230.00W", true},
    };
    for (const auto& c : cases) {
        Settings settings;
        settings.CALLSIGN = c.callsign;
        settings.LATITUDE = c.latitude;
        settings.LONGITUDE = c.longitude;
        const std::string why = whyStationCannotTransmit(settings);
        EXPECT_EQ(why.empty(), c.mayTransmit)
            << "'" << c.callsign << "' " << c.latitude << " " << c.longitude;
        if (!c.mayTransmit)
            EXPECT_NE(why.find("Setup"), std::string::npos) << why;
    }
}

TEST(StationCheck, TheReasonNamesThePlaceholder) {
    Settings settings;
    settings.CALLSIGN = "NOCALL-10";
    // The reason names the placeholder exactly as entered, SSID included.
    EXPECT_EQ(whyStationCannotTransmit(settings),
              "Nothing transmitted: NOCALL-10 is no callsign; enter yours in Setup");
}

}  // namespace
}  // namespace bremora
