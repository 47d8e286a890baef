/*
 * Checks PHG recognition and decoding. isProbePacket decides from the info field and the monitor
 * text whether a packet is a probe, and decodePHG turns the first valid group into power, height,
 * gain, direction and rate. A valid group needs "PHG", four digits, a rate character (a digit or
 * capital) and "/". Without one, decoding yields kNoGroup. describeProbe formats the decoded
 * values with the callsign and digipeater count.
 */
#include "core/probe/phg.h"

#include <gtest/gtest.h>

#include <string>

namespace bremora {
namespace {

struct ProbeCase {
    std::string info;
    std::string monitorText;
    bool probe;
    PhgValues values;
};

class PhgGroup : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(PhgGroup, RecognisedAndDecoded) {
    const ProbeCase& c = GetParam();
    // Recognition and decoding are checked separately, so a case can decode yet not count as a
    // probe.
    EXPECT_EQ(isProbePacket(c.info, c.monitorText), c.probe) << c.info;
    EXPECT_EQ(decodePHG(c.info), c.values) << c.info;
}

// A power of −1 marks that no valid group was found.
constexpr PhgValues kNoGroup{-1, 0, 0, 0, 0};

// The cases show that only capital rate characters are accepted, and the first valid group wins. A
// TCPIP path in the monitor text stops a probe from counting while still decoding, and a missing
// rate or slash rejects the group.
INSTANTIATE_TEST_SUITE_P(
    Phg, PhgGroup,
    ::testing::Values(ProbeCase{"PHG50304/Probe Enabled", "", true, {25, 10, 3, 0, 4}},
                      ProbeCase{"!5241.00N/00230.00W#PHG9999Z/", "", true, {81, 5120, 9, 405, 35}},
                      ProbeCase{"!5241.00N/00230.00W#PHG5132/", "", false, kNoGroup},
                      ProbeCase{"PHG5132a/", "", false, kNoGroup},
                      ProbeCase{"PHG5132A/", "", true, {25, 20, 3, 90, 10}},
                      ProbeCase{"PHG51320/", "", true, {25, 20, 3, 90, 0}},
                      ProbeCase{"PHG12345/ then PHG98761/", "", true, {1, 40, 3, 180, 5}},
                      ProbeCase{"phg50304/", "", false, kNoGroup},
                      ProbeCase{"PHG50304/Probe Enabled",
                                "m N0CALL To APRS Via TCPIP* <UI>\r",
                                false,
                                {25, 10, 3, 0, 4}},
                      ProbeCase{"PHG5030", "", false, kNoGroup}, ProbeCase{"", "", false, kNoGroup},
                      ProbeCase{"PHGPHG50304/", "", true, {25, 10, 3, 0, 4}}));

// rateValue is plain character arithmetic with no range check: 'a' gives 42, NUL gives −55 and
// byte 0xFF gives 200.
TEST(Phg, RateValueOfEveryByte) {
    EXPECT_EQ(rateValue('0'), 0);
    EXPECT_EQ(rateValue('9'), 9);
    EXPECT_EQ(rateValue('A'), 10);
    EXPECT_EQ(rateValue('Z'), 35);
    EXPECT_EQ(rateValue('a'), 42);
    EXPECT_EQ(rateValue('\0'), -55);
    EXPECT_EQ(rateValue(static_cast<char>(0xFF)), 200);
}

TEST(Phg, DirectionNames) {
    // Only multiples of 45 from 0 to 360 have names; 405, 10 and −45 give the empty string.
    const std::pair<std::int16_t, std::string> cases[] = {
        {0, "Omni"}, {45, "NE"},  {90, "E"},  {135, "SE"}, {180, "S"}, {225, "SW"},
        {270, "W"},  {315, "NW"}, {360, "N"}, {405, ""},   {10, ""},   {-45, ""},
    };
    for (const auto& [degrees, name] : cases)
        EXPECT_EQ(directionName(degrees), name) << degrees;
}

TEST(Phg, DescriptionText) {
    // The callsign column pads to at least ten characters with a space after it. A "\r" splits the
    // text into two lines.
    EXPECT_EQ(describeProbe("N0CALL-1 ", 2, PhgValues{25, 10, 3, 0, 4}),
              "Callsign -> N0CALL-1     Digis Used -> 2    Power -> 25 Watts    Height -> 10 Ft "
              "\rAnt Gain -> 3 dB   Ant Direction -> Omni");
    // A direction without a name leaves the text ending after "Ant Direction -> ".
    EXPECT_EQ(describeProbe("N0CALL", 0, PhgValues{81, 5120, 9, 405, 35}),
              "Callsign -> N0CALL    Digis Used -> 0    Power -> 81 Watts    Height -> 5120 Ft "
              "\rAnt Gain -> 9 dB   Ant Direction -> ");
}

}  // namespace
}  // namespace bremora
