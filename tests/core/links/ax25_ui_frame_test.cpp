// The own beacons as AX.25 UI frames for a KISS TNC.
#include "core/links/ax25_ui_frame.h"

#include <gtest/gtest.h>

#include "core/decode/ax25_frame.h"
#include "support/ax25_bytes.h"

namespace bremora {
namespace {

TEST(Ax25UiFrame, TheFrameIsLaidOutAsAx25Wants) {
    const auto frame = buildAx25UiFrame("N0CALL-5", "APRS", "WIDE1-1,WIDE2-2", ">hello");
    ASSERT_EQ(frame.error, "");
    EXPECT_EQ(
        frame.bytes,
        testing::ax25UiBytes({"N0CALL", 5}, {{"WIDE1", 1, false}, {"WIDE2", 2, false}}, ">hello"));
}

TEST(Ax25UiFrame, WithoutAPathTheSourceEndsTheAddresses) {
    const auto frame = buildAx25UiFrame("N0CALL", "APRS", "", ">x");
    EXPECT_EQ(frame.bytes, testing::ax25UiBytes({"N0CALL"}, {}, ">x"));
    Ax25Frame decoded;
    ASSERT_EQ(decodeAx25Frame(frame.bytes, decoded), Ax25Error::None);
    EXPECT_EQ(decoded.digipeaterCount, 0u);
    EXPECT_TRUE(decoded.isUi());
    EXPECT_EQ(decoded.pid, 0xF0);
}

struct RefusedCase {
    const char* source;
    const char* path;
    const char* error;
};

class Ax25UiFrameRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(Ax25UiFrameRefused, AnAddressThatCannotGoOnTheAirIsRefused) {
    const auto frame = buildAx25UiFrame(GetParam().source, "APRS", GetParam().path, ">x");
    EXPECT_EQ(frame.error, GetParam().error);
    EXPECT_EQ(frame.bytes, "");
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, Ax25UiFrameRefused,
    ::testing::Values(
        RefusedCase{"", "", "Beacon not sent: CALLSIGN \"\" is no AX.25 callsign"},
        RefusedCase{"N0CALL-16", "",
                    "Beacon not sent: CALLSIGN \"N0CALL-16\" is no AX.25 callsign"},
        RefusedCase{"N0CALLS", "", "Beacon not sent: CALLSIGN \"N0CALLS\" is no AX.25 callsign"},
        RefusedCase{"n0call", "", "Beacon not sent: CALLSIGN \"n0call\" is no AX.25 callsign"},
        RefusedCase{"N0CALL-", "", "Beacon not sent: CALLSIGN \"N0CALL-\" is no AX.25 callsign"},
        RefusedCase{"N0CALL", "WIDE2-X",
                    "Beacon not sent: UNPROTO entry \"WIDE2-X\" is no AX.25 callsign"},
        RefusedCase{"N0CALL", "A,B,C,D,E,F,G,H,I",
                    "Beacon not sent: UNPROTO names more than 8 digipeaters"}));

}  // namespace
}  // namespace bremora
