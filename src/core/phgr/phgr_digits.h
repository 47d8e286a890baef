#pragma once
// The digits of a PHGR group from plain figures, as the probe recognition decodes them:
// power p x p watts, height 10 x 2^h feet, gain g dB, direction 45 x d degrees, rate in
// probes per hour.
#include <cstdint>
#include <optional>
#include <string_view>

namespace bremora {

// Heights whose rounded logarithm is a single digit.
inline constexpr std::int32_t kMinPhgHeightFeet = 8;
inline constexpr std::int32_t kMaxPhgHeightFeet = 7240;
inline constexpr std::int16_t kMaxPhgRate = 35;

// The largest p from 0 to 9 with p x p not above the watts; "0" below 1 W.
char powerDigit(std::int16_t watts);
// round(log2(feet / 10)), halves to even; nullopt outside 8 to 7240 ft, where that is no
// single digit (or no number at all).
std::optional<char> heightDigit(std::int32_t feet);
// "0" below 0 dB, "9" from 10 dB.
char gainDigit(std::int16_t dB);
// "Omni" 0, "NE" 1, "E" 2 ... "NW" 7, "N" 8; nullopt for any other text.
std::optional<char> directionDigit(std::string_view direction);
// 0-9 as their digit, 10-35 as "A"-"Z"; nullopt outside 0 to 35.
std::optional<char> rateChar(std::int16_t perHour);
// Base-2 logarithm: ln(x) / ln(2) in double precision.
double log2(double x);

}  // namespace bremora
