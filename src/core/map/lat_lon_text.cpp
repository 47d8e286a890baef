/*
 * Writes decimal degrees as text by printing the magnitude with seven decimals and splitting it at
 * the point into degree digits and a fraction. The fraction times 60 is then printed with nine
 * decimals, and only its integer part and first two decimals are kept; leftPadZeros widens the
 * digit groups.
 */
#include "core/map/lat_lon_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace bremora {

namespace {

// `value` in plain decimal notation with exactly `decimals` digits after the point
// (correctly rounded from the binary value).
std::string fixedText(double value, int decimals) {
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return {};
    return std::string(buffer, end);
}

std::string leftPadZeros(std::string_view digits, std::size_t width) {
    std::string out;
    if (digits.size() < width)
        out.assign(width - digits.size(), '0');
    out.append(digits);
    return out;
}

}  // namespace

std::string convertDecimaltoLatORLon(double LatORLonDecimal, bool lat, bool withDot) {
    if (!std::isfinite(LatORLonDecimal)) {
        if (withDot)
            return lat ? "00.00.00N" : "000.00.00W";
        return lat ? "0000.00N" : "00000.00W";
    }
    const std::string a = fixedText(std::fabs(LatORLonDecimal), 7);
    const std::size_t point = a.find('.');
    const std::string_view degreeDigits = std::string_view(a).substr(0, point);
    const std::string_view fractionDigits = std::string_view(a).substr(point + 1);

    double fraction = 0.0;
    const std::string fractionText = "0." + std::string(fractionDigits);
    std::from_chars(fractionText.data(), fractionText.data() + fractionText.size(), fraction);
    // The fraction has at most seven digits, so minutes stay below 60 (0.9999999 × 60 =
    // 59.999994); copying only two of their decimals truncates them.
    const std::string m = fixedText(fraction * 60.0, 9);
    const std::size_t minutePoint = m.find('.');

    std::string text;
    if (lat)
        text = withDot ? std::string(degreeDigits) : leftPadZeros(degreeDigits, 2);
    else
        text = leftPadZeros(degreeDigits, 3);
    if (withDot)
        text += '.';
    text += leftPadZeros(std::string_view(m).substr(0, minutePoint), 2);
    text += '.';
    text += m.substr(minutePoint + 1, 2);
    // The hemisphere follows the sign of the input, not of the rounded text.
    if (LatORLonDecimal < 0)
        text += lat ? 'S' : 'W';
    else
        text += lat ? 'N' : 'E';
    return text;
}

}  // namespace bremora
