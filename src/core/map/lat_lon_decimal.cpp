#include "core/map/lat_lon_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/util/text.h"

namespace bremora {

namespace {

constexpr float kUnreadable = -1.0f;

// Degrees: the whole text before the first ".", blanks around allowed, decimal digits
// only; anything else is not a number ("inf", "nan" and "1e2" among them, which the
// library's reader would take). A sign is no digit either: the hemisphere letter alone
// says north or south, and -5.00.00S must not read 5 degrees north.
bool readDegrees(std::string_view text, float& degrees) {
    const std::string_view digits = trimBlanksView(text);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit))
        return false;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), degrees);
    return error == std::errc() && end == digits.data() + digits.size();
}

// Minutes: the leading decimal number, digits with at most one ".", blanks skipped;
// nothing readable counts as 0.
float readMinutes(std::string_view text) {
    std::string number;
    bool seenDot = false;
    for (char c : text) {
        if (c == ' ')
            continue;
        if (c == '.' && !seenDot) {
            seenDot = true;
            number.push_back(c);
            continue;
        }
        if (!isDigit(c))
            break;
        number.push_back(c);
    }
    float minutes = 0.0f;
    std::from_chars(number.data(), number.data() + number.size(), minutes);
    return minutes;
}

}  // namespace

float convertLatORLontoDecimal(std::string_view LatORLon) {
    const std::string text = replaceAll(LatORLon, ",", ".");
    char negativeLetter = 0;
    if (contains(text, "N") || contains(text, "S")) {
        negativeLetter = 'S';
    } else if (contains(text, "W") || contains(text, "E")) {
        negativeLetter = 'W';
    } else {
        return kUnreadable;
    }
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos)
        return kUnreadable;
    float degrees = 0.0f;
    if (!readDegrees(std::string_view(text).substr(0, dot), degrees))
        return kUnreadable;
    const std::string_view rest = std::string_view(text).substr(dot + 1);
    if (rest.empty())
        return kUnreadable;
    const char hemisphere = rest.back();
    float minutes = readMinutes(rest.substr(0, rest.size() - 1));
    if (hemisphere == negativeLetter) {
        degrees = -degrees;
        minutes = -minutes;
    }
    // Digits enough overflow single precision: that is no position either.
    const float value = degrees + minutes / 60.0f;
    return std::isfinite(value) ? value : kUnreadable;
}

}  // namespace bremora
