// Calibration files come with maps from anywhere: any bytes must read without a crash,
// and whatever corners they name must calibrate a map and place points on it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/map/calibration_file.h"
#include "core/map/lat_lon_decimal.h"
#include "core/map/lat_lon_text.h"
#include "core/map/map_calibration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bremora;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto information = readCalibrationText(text);
    if (!information)
        return 0;
    MapCalibration calibration;
    calibration.topLatitude = convertLatORLontoDecimal(information->topLatitude);
    calibration.leftLongitude = convertLatORLontoDecimal(information->leftLongitude);
    calibration.bottomLatitude = convertLatORLontoDecimal(information->bottomLatitude);
    calibration.rightLongitude = convertLatORLontoDecimal(information->rightLongitude);
    // A corner is degrees or -1, never an infinity or a NaN that no map can hold.
    for (const float corner : {calibration.topLatitude, calibration.leftLongitude,
                               calibration.bottomLatitude, calibration.rightLongitude}) {
        if (!std::isfinite(corner))
            std::abort();
    }
    calibration.mapWidth = 12000.0f;
    calibration.mapHeight = 9000.0f;
    computeMapScale(calibration);
    if (calibration.horizontalScale == 0.0f || calibration.verticalScale == 0.0f)
        std::abort();
    // The title and corners, taken as positions, must place or be off the map.
    for (const std::string* item :
         {&information->title, &information->topLatitude, &information->leftLongitude}) {
        const std::int32_t y =
            convertLatORLontoXY(*item, calibration.verticalScale, calibration.topLatitude,
                                calibration.bottomLatitude, true);
        const std::int32_t x =
            convertLatORLontoXY(*item, calibration.horizontalScale, calibration.leftLongitude,
                                calibration.rightLongitude, false);
        if (y < -1 || x < -1)
            std::abort();
    }
    const double latitude = calibration.topLatitude - 100 * calibration.verticalScale;
    if (convertDecimaltoLatORLon(latitude, true, true).empty() ||
        convertDecimaltoLatORLon(calibration.rightLongitude, false, false).empty())
        std::abort();
    return 0;
}
