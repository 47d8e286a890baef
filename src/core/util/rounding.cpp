/*
 * Rounds reals half to even, clamps to 16 bits and reads a signed decimal text into 16 bits:
 * parseInt16 checks the shape itself, converts with from_chars and rounds with roundHalfEven.
 */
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
    // The bounds stop a little inside the int64_t range, so the cast of the floor below cannot
    // overflow.
    if (value >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    const double floored = std::floor(value);
    const double diff = value - floored;
    auto result = static_cast<std::int64_t>(floored);
    // diff is the fraction in [0, 1): -2.5 floors to -3 with diff 0.5, and -3 is odd, so the
    // result is -2; 12.5 floors to 12, which is even, so it stays 12.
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

std::optional<std::int16_t> parseInt16(std::string_view text) {
    const std::string trimmed = trimBlanks(text);
    if (trimmed.empty())
        return std::nullopt;
    std::size_t i = 0;
    if (trimmed[i] == '+' || trimmed[i] == '-')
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
    // from_chars reads the C notation whatever locale the process runs in.
    double value = 0;
    // from_chars takes a leading minus but no plus, so the plus is stepped over; "+-5" was refused
    // above, as no digit follows the plus.
    const char* first = trimmed.data() + (trimmed[0] == '+' ? 1 : 0);
    if (std::from_chars(first, trimmed.data() + trimmed.size(), value).ec != std::errc())
        return std::nullopt;
    const std::int64_t whole = roundHalfEven(value);
    if (whole < std::numeric_limits<std::int16_t>::min() ||
        whole > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(whole);
}

}  // namespace bremora
