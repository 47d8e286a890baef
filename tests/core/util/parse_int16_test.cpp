#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "core/util/rounding.h"

namespace bremora {
namespace {

struct Case {
    const char* text;
    std::optional<std::int16_t> value;
};

class ParseInt16 : public ::testing::TestWithParam<Case> {};

TEST_P(ParseInt16, ReadsDecimalNumbersRoundedHalfToEven) {
    EXPECT_EQ(parseInt16(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, ParseInt16,
                         ::testing::Values(Case{"4", 4}, Case{" -1 ", -1}, Case{"+7", 7},
                                           Case{"3.5", 4}, Case{"2.5", 2}, Case{"-1.5", -2},
                                           Case{".5", 0}, Case{"5.", 5}, Case{"32767", 32767},
                                           Case{"32767.5", std::nullopt}, Case{"-32768", -32768},
                                           Case{"3,5", std::nullopt}, Case{"", std::nullopt},
                                           Case{"+-1", std::nullopt}, Case{"1e3", std::nullopt},
                                           Case{"0x10", std::nullopt}, Case{".", std::nullopt}));

// The GUI library sets the process locale from the environment; a decimal-comma locale
// must not turn "3.5" into 3. Needs the de_DE.UTF-8 locale (Debian package "locales",
// set up by scripts/install-deps.sh).
TEST(ParseInt16Locale, ReadsTheDecimalPointUnderADecimalCommaLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "locale de_DE.UTF-8 is not installed (run scripts/install-deps.sh)";
    // The locale is in force: the C library now stops at the point.
    EXPECT_EQ(std::strtod("3.5", nullptr), 3.0);
    EXPECT_EQ(parseInt16("3.5"), 4);
    EXPECT_EQ(parseInt16("-1.5"), -2);
    EXPECT_EQ(parseInt16("3,5"), std::nullopt);
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace bremora
