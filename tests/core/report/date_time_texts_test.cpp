#include "core/report/date_time_texts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace bremora {
namespace {

TEST(DateTimeTexts, TheLocalesDateKeepsAFourDigitYear) {
    const std::string before = std::setlocale(LC_TIME, nullptr);
    ASSERT_NE(std::setlocale(LC_TIME, "C"), nullptr);
    const DateTimeTexts texts = localeDateTimeTexts();
    std::setlocale(LC_TIME, before.c_str());
    const DateTime when{2023, 12, 5, 9, 3, 20};
    EXPECT_EQ(texts.shortDate(when), "12/05/2023");  // the C locale's month/day/year
    EXPECT_EQ(texts.longTime(when), "09:03:20");
    EXPECT_EQ(texts.abbreviatedMonth(12), "Dec");
}

TEST(DateTimeTexts, PinnedFormsNameWeekdaysAndMonths) {
    DateTimeTexts texts;
    texts.shortDatePattern = "%a %e %b %Y (day %j)";
    texts.monthAbbreviations[11] = "déc.";
    EXPECT_EQ(texts.shortDate({2023, 12, 11, 0, 0, 0}), "Mon 11 Dec 2023 (day 345)");
    EXPECT_EQ(texts.abbreviatedMonth(12), "déc.");
    EXPECT_EQ(texts.abbreviatedMonth(0), "");
    EXPECT_EQ(texts.abbreviatedMonth(13), "");
}

}  // namespace
}  // namespace bremora
