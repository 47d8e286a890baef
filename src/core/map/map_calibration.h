#pragma once
// The calibration of the map on show: its corners in decimal degrees, its size in twips
// and the scales between the two. Single precision throughout, so that every point lands
// where the arithmetic of the calibration files has always put it.
#include <cstdint>
#include <string_view>

namespace bremora {

struct MapCalibration {
    float topLatitude = 0.0f;
    float leftLongitude = 0.0f;
    float bottomLatitude = 0.0f;
    float rightLongitude = 0.0f;
    float mapWidth = 0.0f;  // twips
    float mapHeight = 0.0f;
    float horizontalScale = 0.0f;  // degrees of longitude per twip, negative on a usual map
    float verticalScale = 0.0f;    // degrees of latitude per twip, positive when north is up
};

// The two scales from the corners and the size. A span of zero takes the corner value
// itself as span, and a scale that comes out zero is 1, so that no division by zero
// follows.
void computeMapScale(MapCalibration& calibration);

// The map coordinate in twips of a position-form text (5241.00N, 00230.00W): the vertical
// coordinate of a latitude, the horizontal one of a longitude. `Unit` is the scale, and
// `maxUnit` and `minUnit` the top and bottom latitude, or the left and right longitude.
// Positions on an edge are on the map; -1 when it lies off the map or cannot be read.
std::int32_t convertLatORLontoXY(std::string_view LatORLon, float Unit, float maxUnit,
                                 float minUnit, bool lat);

}  // namespace bremora
