/*
 * Tests convertDecimaltoLatORLon, which writes decimal degrees either in the dot form (degrees,
 * minutes and hundredths of a minute separated by dots) or in the position form (degrees and
 * minutes run together), followed by a hemisphere letter. Each row is compared as an exact string.
 */
#include "core/map/lat_lon_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace bremora {
namespace {

struct TextCase {
    double value;
    bool lat;
    bool withDot;
    std::string text;
};

class DecimalToText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DecimalToText, WritesTheForm) {
    const TextCase& c = GetParam();
    EXPECT_EQ(convertDecimaltoLatORLon(c.value, c.lat, c.withDot), c.text) << c.value;
}

// Named flags, so a row reads as value, latitude or longitude, then the form.
constexpr bool kLat = true, kLon = false, kDot = true, kPosition = false;

// The fraction times 60 gives minutes, and whole minutes and hundredths are both truncated. For
// example, -0.1234 gives 7.404, written 07.40, with W from the sign. Zero is written as N or E.
INSTANTIATE_TEST_SUITE_P(WorkedTable, DecimalToText,
                         ::testing::Values(TextCase{52.5, kLat, kDot, "52.30.00N"},
                                           TextCase{-2.0, kLon, kDot, "002.00.00W"},
                                           // m = 40.999998: truncated, not rounded up to 41.
                                           TextCase{52.6833333, kLat, kDot, "52.40.99N"},
                                           TextCase{-0.1234, kLon, kDot, "000.07.40W"},
                                           TextCase{-33.85, kLat, kDot, "33.51.00S"},
                                           TextCase{151.205, kLon, kDot, "151.12.30E"},
                                           TextCase{5.5, kLat, kDot, "5.30.00N"},
                                           TextCase{0, kLat, kDot, "0.00.00N"},
                                           TextCase{0, kLon, kDot, "000.00.00E"},
                                           TextCase{-2.5, kLon, kPosition, "00230.00W"},
                                           TextCase{52.6833333, kLat, kPosition, "5240.99N"}));

// The position form pads latitude degrees to two digits and longitude degrees to three. For
// -179.99, the fraction 0.99 × 60 gives 59.40 minutes.
INSTANTIATE_TEST_SUITE_P(PositionFormReadsBack, DecimalToText,
                         // Two degree digits, or 530.00N would read back as 53 degrees.
                         ::testing::Values(TextCase{5.5, kLat, kPosition, "0530.00N"},
                                           TextCase{-0.5, kLat, kPosition, "0030.00S"},
                                           TextCase{0, kLon, kPosition, "00000.00E"},
                                           TextCase{-179.99, kLon, kPosition, "17959.40W"}));

// Non-finite values still give all-zero digits at the form's usual width.
INSTANTIATE_TEST_SUITE_P(
    NotANumber, DecimalToText,
    ::testing::Values(
        TextCase{std::numeric_limits<double>::quiet_NaN(), kLat, kDot, "00.00.00N"},
        TextCase{std::numeric_limits<double>::infinity(), kLon, kDot, "000.00.00W"},
        TextCase{-std::numeric_limits<double>::infinity(), kLat, kPosition, "0000.00N"},
        TextCase{std::numeric_limits<double>::quiet_NaN(), kLon, kPosition, "00000.00W"}));

}  // namespace
}  // namespace bremora
