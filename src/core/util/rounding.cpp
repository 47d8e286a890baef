#include "core/util/rounding.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/util/text.h"

namespace bremora {

std::int64_t roundHalfEven(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    const double floored = std::floor(value);
    const double diff = value - floored;
    auto result = static_cast<std::int64_t>(floored);
    if (diff > 0.5 || (diff == 0.5 && (result % 2 != 0)))
        ++result;
    return result;
}

std::int16_t saturateInt16(std::int64_t value) {
    if (value > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (value < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(value);
}

std::optional<std::int64_t> parseRoundedNumber(std::string_view text) {
    const std::string_view trimmed = trimBlanksView(text);
    std::size_t i = 0;
    if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-'))
        ++i;
    bool digits = false;
    while (i < trimmed.size() && isDigit(trimmed[i])) {
        ++i;
        digits = true;
    }
    if (i < trimmed.size() && trimmed[i] == '.') {
        ++i;
        while (i < trimmed.size() && isDigit(trimmed[i])) {
            ++i;
            digits = true;
        }
    }
    if (!digits || i != trimmed.size())
        return std::nullopt;
    // from_chars takes no "+" and, unlike strtod, ignores the locale's decimal point.
    const std::string_view number = trimmed.front() == '+' ? trimmed.substr(1) : trimmed;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return roundHalfEven(value);
}

std::optional<std::int16_t> parseInt16(std::string_view text) {
    const auto whole = parseRoundedNumber(text);
    if (!whole || *whole < std::numeric_limits<std::int16_t>::min() ||
        *whole > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(*whole);
}

}  // namespace bremora
