/*
 * Checks that signed decimal texts round halves to the even neighbour, and that exponents, commas,
 * hex, stray signs and blanks are refused.
 */
#include "core/util/rounding.h"

#include <gtest/gtest.h>

namespace bremora {
namespace {

TEST(Rounding, DecimalTextsRoundHalfToEven) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"12.5", 12}, {"13.5", 14}, {"-2.5", -2}, {" +7.51 ", 8},     {".5", 0},
        {"5.", 5},    {"0", 0},     {"-0.6", -1}, {"32767.4", 32767},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseRoundedNumber(text), expected) << text;
    for (const char* text : {"", " ", "-", ".", "1e3", "1,5", "0x10", "5 5", "++1"})
        EXPECT_EQ(parseRoundedNumber(text), std::nullopt) << text;
}

TEST(Rounding, Int16TextsStayInRange) {
    EXPECT_EQ(parseInt16("32767.4"), 32767);
    // Half to even takes 32767.5 up to 32768, one past the int16 maximum, so the text is refused.
    // 32767.4 rounds down and stays in range.
    EXPECT_EQ(parseInt16("32767.5"), std::nullopt);
    EXPECT_EQ(parseInt16("-32768"), -32768);
    EXPECT_EQ(parseInt16("-32769"), std::nullopt);
}

}  // namespace
}  // namespace bremora
