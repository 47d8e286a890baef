#include "core/map/lat_lon_decimal.h"

#include <gtest/gtest.h>

#include <string>

namespace bremora {
namespace {

struct DecimalCase {
    std::string text;
    float degrees;
};

class DotFormToDecimal : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DotFormToDecimal, ReadsDegreesAndMinutes) {
    const DecimalCase& c = GetParam();
    EXPECT_FLOAT_EQ(convertLatORLontoDecimal(c.text), c.degrees) << c.text;
}

// The worked table of the dot form, to the five decimals it is written with.
class DotFormWorkedTable : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DotFormWorkedTable, GivesTheTabledDegrees) {
    const DecimalCase& c = GetParam();
    EXPECT_NEAR(convertLatORLontoDecimal(c.text), c.degrees, 5e-6) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    WorkedTable, DotFormWorkedTable,
    ::testing::Values(DecimalCase{"52.41.00N", 52.68333f}, DecimalCase{"52,41,50N", 52.69167f},
                      DecimalCase{"002.30.50W", -2.50833f}, DecimalCase{"33.51.00S", -33.85f},
                      DecimalCase{"151.12.30E", 151.205f}, DecimalCase{"000.30.00W", -0.5f}));

INSTANTIATE_TEST_SUITE_P(
    Conversions, DotFormToDecimal,
    ::testing::Values(DecimalCase{"52.41.00N", 52.0f + 41.0f / 60.0f},
                      DecimalCase{"52,41,00N", 52.0f + 41.0f / 60.0f},
                      DecimalCase{"002.30.00W", -2.5f}, DecimalCase{"002.30.00E", 2.5f},
                      DecimalCase{"33.52.50S", -(33.0f + 52.5f / 60.0f)},
                      DecimalCase{"0.00.00N", 0.0f},
                      // A position-form text taken whole as degrees.
                      DecimalCase{"5241.00N", 5241.0f},
                      // Minutes that cannot be read count as 0.
                      DecimalCase{"52.xxN", 52.0f},
                      // Unreadable texts.
                      DecimalCase{"52N", -1.0f}, DecimalCase{"ABC", -1.0f},
                      DecimalCase{"52.41.00n", -1.0f}, DecimalCase{"xx.41.00N", -1.0f},
                      DecimalCase{".41.00N", -1.0f}, DecimalCase{"", -1.0f},
                      // Degrees are plain decimal digits, nothing else
                      // the library's number reader would take.
                      DecimalCase{"INF.00.00N", -1.0f}, DecimalCase{"INFINITY.00.00S", -1.0f},
                      DecimalCase{"NAN.00.00N", -1.0f}, DecimalCase{"-NAN.00.00E", -1.0f},
                      DecimalCase{"1E2.00.00N", -1.0f}, DecimalCase{"0X10.00.00W", -1.0f},
                      DecimalCase{"--5.00.00N", -1.0f}, DecimalCase{" 52 .30.00N", 52.5f},
                      // The hemisphere letter gives the sign; a sign before the degrees
                      // is no digit (-5.00.00S would otherwise read 5 degrees north).
                      DecimalCase{"-5.00.00S", -1.0f}, DecimalCase{"-002.30.00W", -1.0f},
                      DecimalCase{" +52 .30.00N", -1.0f}, DecimalCase{"+52.30.00N", -1.0f},
                      // Beyond single precision.
                      DecimalCase{"340282000000000000000000000000000000000."
                                  "99999999999999999999999999999999999999N",
                                  -1.0f}));

}  // namespace
}  // namespace bremora
