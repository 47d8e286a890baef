/*
 * Tests DateTimeTexts, which formats dates and times with strftime-style patterns and supplies
 * month abbreviations, taken either from the C locale or set by hand. It also covers the single
 * ISO form used on screen: windowDate, formatDateTime and forWindows, which replaces the date
 * pattern but keeps the locale's time form.
 */
#include "core/report/date_time_texts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace bremora {
namespace {

TEST(DateTimeTexts, TheLocalesDateKeepsAFourDigitYear) {
    // The LC_TIME name is copied before setlocale runs, because the returned pointer may be
    // overwritten. It is restored afterwards so that later tests see the same locale.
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
    // %j is the day of the year: 11 December 2023 is day 345 (334 days before December plus 11).
    texts.shortDatePattern = "%a %e %b %Y (day %j)";
    // This changes abbreviatedMonth(12) but not %b in the pattern, which still gives Dec below.
    texts.monthAbbreviations[11] = "déc.";
    EXPECT_EQ(texts.shortDate({2023, 12, 11, 0, 0, 0}), "Mon 11 Dec 2023 (day 345)");
    EXPECT_EQ(texts.abbreviatedMonth(12), "déc.");
    // Month numbers outside 1 to 12 give an empty text.
    EXPECT_EQ(texts.abbreviatedMonth(0), "");
    EXPECT_EQ(texts.abbreviatedMonth(13), "");
}

// Windows show one date form, ISO 8601, whatever the files use; the time stays the locale's.
TEST(DateTimeTexts, WindowsShowOneDateForm) {
    const struct {
        DateTime when;
        const char* date;
        const char* moment;
    } cases[] = {
        {{2026, 12, 13, 6, 15, 0}, "2026-12-13", "2026-12-13 06:15:00"},
        {{2027, 1, 3, 23, 59, 59}, "2027-01-03", "2027-01-03 23:59:59"},
        {{999, 2, 28, 0, 0, 7}, "0999-02-28", "0999-02-28 00:00:07"},
    };
    DateTimeTexts files;
    files.shortDatePattern = "%m/%d/%Y";
    // Only the date pattern changes here; the test checks that longTime still matches the source
    // texts.
    const DateTimeTexts windows = files.forWindows();
    for (const auto& c : cases) {
        EXPECT_EQ(windowDate(c.when), c.date);
        EXPECT_EQ(formatDateTime(c.when), c.moment);
        EXPECT_EQ(windows.shortDate(c.when), c.date);
        EXPECT_EQ(windows.longTime(c.when), files.longTime(c.when));
    }
    // The source texts keep their own month/day/year pattern after forWindows.
    EXPECT_EQ(files.shortDate({2026, 12, 13, 0, 0, 0}), "12/13/2026");
}

}  // namespace
}  // namespace bremora
