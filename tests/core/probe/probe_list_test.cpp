/*
 * Checks the lines of the "Probe Mon Stations" list. The callsign is padded to ten characters and
 * followed by a space, so an eleven-character call still gets one space. The rounded percentage
 * with its sign takes six characters. The hop count goes in "( n )".
 */
#include "core/probe/probe_list.h"

#include <gtest/gtest.h>

namespace bremora {
namespace {

ProbeStation station(const std::string& callsign, float reliability, std::int16_t hops,
                     bool inUse = true) {
    ProbeStation s;
    s.callsign = callsign;
    s.reliability = reliability;
    s.hops = hops;
    s.inUse = inUse;
    return s;
}

struct LineCase {
    std::string callsign;
    float reliability;
    std::int16_t hops;
    std::string line;
};

TEST(ProbeListLine, PadsCallsignAndPercentage) {
    const LineCase cases[] = {
        {"NOCALL", 66.6667f, 2, "NOCALL     67%   ( 2 )"},
        {"G4ABC-15", 100.0f, 0, "G4ABC-15   100%  ( 0 )"},
        {"M0XYZ", 5.0f, 12, "M0XYZ      5%    ( 12 )"},
        {"LONGCALL-10", 50.0f, 1, "LONGCALL-10 50%   ( 1 )"},
        // Halves go to the even neighbour.
        {"A", 12.5f, 3, "A          12%   ( 3 )"},
        {"B", 37.5f, 3, "B          38%   ( 3 )"},
        {"C", 87.5f, 3, "C          88%   ( 3 )"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(probeListLine(station(c.callsign, c.reliability, c.hops)), c.line);
    }
}

TEST(ProbeListLines, OneLinePerInUseStationInTableOrder) {
    const ProbeStation stations[] = {station("FIRST", 100.0f, 1), station("GONE", 50.0f, 2, false),
                                     station("LAST", 50.0f, 9)};
    // The entry with inUse false gives no line, and the remaining lines keep table order with no
    // gap.
    const auto lines = probeListLines(stations);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "FIRST      100%  ( 1 )");
    EXPECT_EQ(lines[1], "LAST       50%   ( 9 )");
}

}  // namespace
}  // namespace bremora
