/*
 * Writes busy percentages with one decimal, rounding halves up, from a double or from stored
 * hundredths, and joins two of them into the caption.
 */
#include "core/stats/busy_text.h"

#include <algorithm>
#include <cmath>

namespace bremora {

namespace {

std::string tenthsText(long long tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

std::string percentText(double percent) {
    // Also catches NaN, which would fail any comparison.
    if (!(percent > 0.0))
        return "0.0";
    // Far beyond any channel; keeps the conversion to an integer defined.
    const double tenths = std::min(std::floor(percent * 10.0 + 0.5), 1e9);
    return tenthsText(static_cast<long long>(tenths));
}

std::string percentText(std::int16_t hundredthsPercent) {
    const int value = std::max<int>(hundredthsPercent, 0);
    // Half up in integers: 325 gives 330 / 10 = 33, "3.3"; negative values count as 0.
    return tenthsText((value + 5) / 10);
}

std::string busyCaption(double minutePercent, double recentPercent) {
    return "Busy " + percentText(minutePercent) + " %, 10 min " + percentText(recentPercent) + " %";
}

}  // namespace bremora
