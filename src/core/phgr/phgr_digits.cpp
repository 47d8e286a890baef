/*
 * Turns plain station figures into the single characters of a PHGR group, one standalone function
 * per figure: clamping, rounding or a name lookup, with nullopt where no character fits.
 */
#include "core/phgr/phgr_digits.h"

#include <array>
#include <cmath>

#include "core/util/rounding.h"

namespace bremora {

namespace {

// In the order of their digits.
constexpr std::array<std::string_view, 9> kDirections = {"Omni", "NE", "E",  "SE", "S",
                                                         "SW",   "W",  "NW", "N"};

char digit(int value) {
    return static_cast<char>('0' + value);
}

}  // namespace

// Counts up while the next square still fits: 30 W stops at p 5, since 36 is above 30; zero or
// negative watts give "0".
char powerDigit(std::int16_t watts) {
    int p = 0;
    while (p < 9 && (p + 1) * (p + 1) <= watts)
        ++p;
    return digit(p);
}

std::optional<char> heightDigit(std::int32_t feet) {
    if (feet < kMinPhgHeightFeet || feet > kMaxPhgHeightFeet)
        return std::nullopt;
    // 100 ft: log2(10) is 3.32, which rounds to "3".
    return digit(static_cast<int>(roundHalfEven(log2(feet / 10.0))));
}

char gainDigit(std::int16_t dB) {
    if (dB >= 10)
        return '9';
    if (dB < 0)
        return '0';
    return digit(dB);
}

std::optional<char> directionDigit(std::string_view direction) {
    for (std::size_t i = 0; i < kDirections.size(); ++i) {
        if (kDirections[i] == direction)
            return digit(static_cast<int>(i));
    }
    return std::nullopt;
}

std::optional<char> rateChar(std::int16_t perHour) {
    if (perHour < 0 || perHour > kMaxPhgRate)
        return std::nullopt;
    if (perHour < 10)
        return digit(perHour);
    // Letters come from ASCII codes: 10 + 55 is 65, "A", and 35 gives "Z".
    return static_cast<char>(perHour + 55);
}

double log2(double x) {
    return std::log(x) / std::log(2.0);
}

}  // namespace bremora
