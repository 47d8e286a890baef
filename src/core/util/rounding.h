#pragma once
// Whole numbers from real values: nearest integer, halves to the even neighbour,
// and the 16-bit counters that saturate instead of wrapping.
#include <cstdint>
#include <optional>
#include <string_view>

namespace bremora {

// Nearest integer, halves to even (12.5 -> 12, 37.5 -> 38). Saturates at the
// limits of int64_t; NaN gives 0.
std::int64_t roundHalfEven(double value);

std::int16_t saturateInt16(std::int64_t value);

// A decimal number (optionally signed, optionally with a fraction, blanks around
// allowed) rounded half to even; nullopt when it is not a number. Beyond the int64_t
// range it saturates.
std::optional<std::int64_t> parseRoundedNumber(std::string_view text);

// A decimal number (optionally signed, optionally with a fraction, blanks around
// allowed) rounded half to even into 16 bits; nullopt when it is not a number or
// does not fit.
std::optional<std::int16_t> parseInt16(std::string_view text);

}  // namespace bremora
