#pragma once
// The position form of the own latitude and longitude, as the load object and the probe
// beacon carry it: degrees and minutes with two decimals, then the hemisphere letter.
#include <string_view>

namespace bremora {

// "ddmm.mmN" or "ddmm.mmS", at most 90 degrees, minutes below 60.
bool isLatitudePositionForm(std::string_view text);
// "dddmm.mmE" or "dddmm.mmW", at most 180 degrees, minutes below 60.
bool isLongitudePositionForm(std::string_view text);

}  // namespace bremora
