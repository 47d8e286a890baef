#pragma once
#include "core/map/map_calibration.h"

namespace bremora::testing {

// The worked example: an 800 x 600 pixel map from 53N 3W to 52N 1W.
inline MapCalibration workedExampleMap() {
    MapCalibration c;
    c.topLatitude = 53.0f;
    c.leftLongitude = -3.0f;
    c.bottomLatitude = 52.0f;
    c.rightLongitude = -1.0f;
    c.mapWidth = 12000.0f;
    c.mapHeight = 9000.0f;
    computeMapScale(c);
    return c;
}

}  // namespace bremora::testing
