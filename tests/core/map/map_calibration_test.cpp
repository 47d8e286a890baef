/*
 * Tests the map calibration. computeMapScale turns four corner degrees and the picture size into
 * degrees per pixel. convertLatORLontoXY turns a position-form text into a pixel coordinate, where
 * -1 means off the map. The helpers pass one axis's scale and corners, so each table row checks
 * one axis.
 */
#include "core/map/map_calibration.h"

#include <gtest/gtest.h>

#include <string>

#include "support/worked_map.h"

namespace bremora {
namespace {

constexpr auto& workedExample = testing::workedExampleMap;

// The true flag selects the latitude axis, paired with the top and bottom corners.
std::int32_t vertical(const MapCalibration& c, const std::string& lat) {
    return convertLatORLontoXY(lat, c.verticalScale, c.topLatitude, c.bottomLatitude, true);
}
std::int32_t horizontal(const MapCalibration& c, const std::string& lon) {
    return convertLatORLontoXY(lon, c.horizontalScale, c.leftLongitude, c.rightLongitude, false);
}

// The worked map runs 53N to 52N and 3W to 1W on 12000 by 9000 pixels. Horizontal is (left -
// right)/width = (-3 - -1)/12000, which is negative. Vertical is (53 - 52)/9000.
TEST(MapScale, WorkedExample) {
    const MapCalibration c = workedExample();
    EXPECT_FLOAT_EQ(c.horizontalScale, -2.0f / 12000.0f);
    EXPECT_FLOAT_EQ(c.verticalScale, 1.0f / 9000.0f);
}

// With equal corners the span is zero, so the corner value stands in: 9/900 = 0.01. A zero corner
// would give scale 0, which becomes 1.
TEST(MapScale, ZeroSpansTakeTheCornerAndZeroScalesBecomeOne) {
    MapCalibration c;
    c.topLatitude = c.bottomLatitude = 9.0f;
    c.leftLongitude = c.rightLongitude = 0.0f;  // span 0, corner 0: scale 0 -> 1
    c.mapWidth = 300.0f;
    c.mapHeight = 900.0f;
    computeMapScale(c);
    EXPECT_FLOAT_EQ(c.verticalScale, 0.01f);
    EXPECT_FLOAT_EQ(c.horizontalScale, 1.0f);
}

struct PointCase {
    std::string text;
    bool lat;
    std::int32_t coordinate;
};

class WorkedPoints : public ::testing::TestWithParam<PointCase> {};

TEST_P(WorkedPoints, LandOnTheTabledCoordinate) {
    const MapCalibration c = workedExample();
    const PointCase& p = GetParam();
    EXPECT_EQ(p.lat ? vertical(c, p.text) : horizontal(c, p.text), p.coordinate) << p.text;
}

// Pixel = (corner - degrees)/scale. 52°41'N is 19/60 degree below 53, times 9000 gives 2850.
// 2°30'W is (-3 + 2.5)/(-2/12000) = 3000. Edges count as on the map.
INSTANTIATE_TEST_SUITE_P(
    WorkedTable, WorkedPoints,
    ::testing::Values(PointCase{"5241.00N", true, 2850}, PointCase{"00230.00W", false, 3000},
                      PointCase{"5230.00N", true, 4500}, PointCase{"00200.00W", false, 6000},
                      PointCase{"5215.00N", true, 6750}, PointCase{"00145.00W", false, 7500},
                      // Corners and edges lie on the map.
                      PointCase{"5300.00N", true, 0}, PointCase{"00300.00W", false, 0},
                      PointCase{"5200.00N", true, 9000}, PointCase{"00100.00W", false, 12000},
                      PointCase{"5330.00N", true, -1},
                      // Just outside each edge.
                      PointCase{"5300.01N", true, -1}, PointCase{"5159.99N", true, -1},
                      PointCase{"00300.01W", false, -1}, PointCase{"00059.99W", false, -1},
                      // Commas count as points.
                      PointCase{"5230,00N", true, 4500},
                      // Unreadable positions read as -1 degree, which is off this map.
                      PointCase{"", true, -1}, PointCase{"garbage", true, -1},
                      // ... or, on this map, on its right edge.
                      PointCase{"garbage", false, 12000}, PointCase{"5230.00n", true, -1}));

// Corners 0 and -2 on 2000 pixels put -1 degree at 1000 on both axes, so unreadable text lands
// mid-map here.
TEST(MapPoints, UnreadablePositionLandsWhereMinusOneDegreeLies) {
    MapCalibration c;
    c.topLatitude = 0.0f;
    c.bottomLatitude = -2.0f;
    c.leftLongitude = -2.0f;
    c.rightLongitude = 0.0f;
    c.mapWidth = c.mapHeight = 2000.0f;
    computeMapScale(c);
    EXPECT_EQ(vertical(c, "xx"), 1000);
    EXPECT_EQ(horizontal(c, "xx"), 1000);
}

// 0.5/1e-30 is far beyond int32 and 0.5/0 is infinite, and both must come back as -1.
TEST(MapPoints, AScaleThatOverflowsIsOffTheMap) {
    EXPECT_EQ(convertLatORLontoXY("5230.00N", 1e-30f, 53.0f, 52.0f, true), -1);
    EXPECT_EQ(convertLatORLontoXY("5230.00N", 0.0f, 53.0f, 52.0f, true), -1);
}

}  // namespace
}  // namespace bremora
