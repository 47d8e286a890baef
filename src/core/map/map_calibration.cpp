/*
 * Turns the corner degrees and the picture size into degrees-per-twip scales. It also turns a
 * position-form text into a twip coordinate: it inserts the degree dot, reads decimal degrees,
 * checks the corner range and divides the distance from the top or left corner by the scale.
 */
#include "core/map/map_calibration.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/map/lat_lon_decimal.h"
#include "core/util/rounding.h"
#include "core/util/text.h"

namespace bremora {

namespace {

constexpr std::int32_t kOffMap = -1;

// The horizontal scale is left minus right over the width: corners -3 and -1 on 9000 twips give
// -2/9000.
float scaleFor(float from, float to, float size) {
    float span = from - to;
    if (span == 0.0f)
        span = from;
    const float scale = span / size;
    return scale == 0.0f ? 1.0f : scale;
}

}  // namespace

void computeMapScale(MapCalibration& calibration) {
    calibration.horizontalScale =
        scaleFor(calibration.leftLongitude, calibration.rightLongitude, calibration.mapWidth);
    calibration.verticalScale =
        scaleFor(calibration.topLatitude, calibration.bottomLatitude, calibration.mapHeight);
}

std::int32_t convertLatORLontoXY(std::string_view LatORLon, float Unit, float maxUnit,
                                 float minUnit, bool lat) {
    std::string text = replaceAll(LatORLon, ",", ".");
    // The position form has no dot after the degrees: 5241.00N becomes 52.41.00N and 00230.00W
    // becomes 002.30.00W.
    text.insert(std::min<std::size_t>(lat ? 2 : 3, text.size()), ".");
    const float d = convertLatORLontoDecimal(text);
    const bool onMap = lat ? (minUnit <= d && d <= maxUnit) : (maxUnit <= d && d <= minUnit);
    if (!onMap)
        return kOffMap;
    // With top 53 and scale 1/7200, latitude 52.5 gives 3600; with left -3 and scale -2/9000,
    // longitude -2.5 gives 2250.
    const float coordinate = (maxUnit - d) / Unit;
    if (!std::isfinite(coordinate) || std::fabs(coordinate) > 1e9f)
        return kOffMap;
    // Rounded to five decimal places first, so that a single-precision value a hair
    // below a half does not round the other way.
    const double fiveDecimals =
        static_cast<double>(roundHalfEven(static_cast<double>(coordinate) * 1e5)) / 1e5;
    const std::int64_t whole = roundHalfEven(fiveDecimals);
    if (whole > std::numeric_limits<std::int32_t>::max() ||
        whole < std::numeric_limits<std::int32_t>::min())
        return kOffMap;
    return static_cast<std::int32_t>(whole);
}

}  // namespace bremora
