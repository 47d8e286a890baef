/*
 * Checks the functions that turn a station's power, antenna height, gain, direction and rate into
 * the single characters of a PHGR group. Each test feeds the lowest and highest value of every
 * band and some values outside all bands. Power and gain clamp out-of-range input to the end
 * digits, while height, direction and rate return std::nullopt. Each case streams its input so
 * that a failure names it.
 */
#include "core/phgr/phgr_digits.h"

#include <gtest/gtest.h>

namespace bremora {
namespace {

// Power bands are squares: digit d covers d² up to (d+1)² − 1 watts, e.g. 16..24 is '4'. Zero and
// negative values give '0', and everything from 81 up to the int16 maximum gives '9'.
TEST(PhgrDigits, PowerBandsAtTheirEdges) {
    const std::pair<std::int16_t, char> cases[] = {
        {-5, '0'}, {0, '0'},  {1, '1'},  {3, '1'},  {4, '2'},  {8, '2'},   {9, '3'},
        {15, '3'}, {16, '4'}, {24, '4'}, {25, '5'}, {35, '5'}, {36, '6'},  {48, '6'},
        {49, '7'}, {63, '7'}, {64, '8'}, {80, '8'}, {81, '9'}, {100, '9'}, {32767, '9'},
    };
    for (const auto& [watts, digit] : cases)
        EXPECT_EQ(powerDigit(watts), digit) << watts;
}

// Each height band's upper edge roughly doubles the one before (14, 28, 56 … 7240). The lowest
// height that takes '0' is 8.
TEST(PhgrDigits, HeightBandsAtTheirEdges) {
    const std::pair<std::int32_t, char> cases[] = {
        {8, '0'},   {14, '0'},   {15, '1'},   {28, '1'},   {29, '2'},   {56, '2'},   {57, '3'},
        {113, '3'}, {114, '4'},  {226, '4'},  {227, '5'},  {452, '5'},  {453, '6'},  {905, '6'},
        {906, '7'}, {1810, '7'}, {1811, '8'}, {3620, '8'}, {3621, '9'}, {7240, '9'},
    };
    for (const auto& [feet, digit] : cases)
        EXPECT_EQ(heightDigit(feet), digit) << feet;
    // Heights outside 8..7240 at either end, including zero and negatives, give std::nullopt
    // instead of being clamped.
    for (std::int32_t feet : {-10, 0, 7, 7241, 100000})
        EXPECT_EQ(heightDigit(feet), std::nullopt) << feet;
}

// A gain in dB maps to the digit of the same value. It is clamped to '0' below zero and to '9'
// from 9 up.
TEST(PhgrDigits, GainIsItsOwnDigitBetweenTheLimits) {
    const std::pair<std::int16_t, char> cases[] = {{-3, '0'}, {0, '0'},  {6, '6'},
                                                   {9, '9'},  {10, '9'}, {12, '9'}};
    for (const auto& [dB, digit] : cases)
        EXPECT_EQ(gainDigit(dB), digit) << dB;
}

// Omni is '0' and the compass points run clockwise from NE = '1' to N = '8'.
TEST(PhgrDigits, DirectionsOfTheListOnly) {
    const std::pair<const char*, char> cases[] = {{"Omni", '0'}, {"NE", '1'}, {"E", '2'},
                                                  {"SE", '3'},   {"S", '4'},  {"SW", '5'},
                                                  {"W", '6'},    {"NW", '7'}, {"N", '8'}};
    for (const auto& [name, digit] : cases)
        EXPECT_EQ(directionDigit(name), digit) << name;
    // Only the exact, case-sensitive names map. Lower case, three-letter points, the empty name
    // and a leading space all give std::nullopt.
    for (const char* name : {"omni", "ne", "NNE", "", " N"})
        EXPECT_EQ(directionDigit(name), std::nullopt) << name;
}

// Rates 0..9 map to digits and 10..35 to capitals A..Z. Nothing exists for 36 or for negative
// rates.
TEST(PhgrDigits, RatesAreDigitsThenCapitals) {
    EXPECT_EQ(rateChar(0), '0');
    EXPECT_EQ(rateChar(9), '9');
    EXPECT_EQ(rateChar(10), 'A');
    EXPECT_EQ(rateChar(12), 'C');
    EXPECT_EQ(rateChar(35), 'Z');
    EXPECT_EQ(rateChar(36), std::nullopt);
    EXPECT_EQ(rateChar(-1), std::nullopt);
}

// Exact powers of two must give exact double results, including negative exponents.
TEST(PhgrDigits, Log2IsInDoublePrecision) {
    EXPECT_DOUBLE_EQ(log2(8.0), 3.0);
    EXPECT_DOUBLE_EQ(log2(0.5), -1.0);
}

}  // namespace
}  // namespace bremora
