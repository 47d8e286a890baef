/*
 * Formats dates and times with the C library's strftime and the locale's patterns from
 * nl_langinfo. toTm builds the broken-down time that strftime reads. localeDateTimeTexts gathers
 * the short-date and long-time patterns and the twelve month abbreviations once, and the
 * DateTimeTexts methods then format with them.
 */
#include "core/report/date_time_texts.h"

#include <langinfo.h>

#include <ctime>

#include "core/util/text.h"

namespace bremora {

namespace {

std::tm toTm(const DateTime& when) {
    std::tm fields{};
    fields.tm_year = when.year - 1900;
    fields.tm_mon = when.month - 1;
    fields.tm_mday = when.day;
    fields.tm_hour = when.hour;
    fields.tm_min = when.minute;
    fields.tm_sec = when.second;
    // A tm_isdst of -1 leaves daylight saving marked as unknown.
    fields.tm_isdst = -1;
    // Weekday and day of year, for patterns that name them.
    const std::int64_t days = toSeconds({when.year, when.month, when.day, 0, 0, 0}) / 86400;
    // days counts whole days since 1970-01-01. Adding 11 and taking % 7 again keeps the weekday in
    // 0..6 even when days % 7 is negative: day 0 gives (0 + 11) % 7 = 4, Thursday, and day -1
    // gives 3, Wednesday.
    fields.tm_wday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    const std::int64_t newYear = toSeconds({when.year, 1, 1, 0, 0, 0}) / 86400;
    // The day of the year counts from 0, as strftime expects, so 1 January gives 0.
    fields.tm_yday = static_cast<int>(days - newYear);
    return fields;
}

std::string format(const std::string& pattern, const DateTime& when) {
    if (pattern.empty())
        return {};
    const std::tm fields = toTm(when);
    char text[256];
    // strftime returns 0 when the result would not fit in 256 bytes, so such a pattern yields an
    // empty string.
    const std::size_t length = std::strftime(text, sizeof text, pattern.c_str(), &fields);
    return std::string(text, length);
}

}  // namespace

std::string DateTimeTexts::shortDate(const DateTime& when) const {
    // forWindows sets windowDate_, which makes the short date come from windowDate instead of the
    // locale pattern.
    return windowDate_ ? windowDate(when) : format(shortDatePattern, when);
}

DateTimeTexts DateTimeTexts::forWindows() const {
    // The copy keeps every pattern and month name and changes only the short-date choice.
    DateTimeTexts texts = *this;
    texts.windowDate_ = true;
    return texts;
}

std::string DateTimeTexts::longTime(const DateTime& when) const {
    return format(longTimePattern, when);
}

std::string DateTimeTexts::abbreviatedMonth(int month) const {
    if (month < 1 || month > 12)
        return {};
    // A month outside 1..12 gives an empty abbreviation instead of reading past the table.
    return monthAbbreviations[static_cast<std::size_t>(month - 1)];
}

DateTimeTexts localeDateTimeTexts() {
    DateTimeTexts texts;
    // Two-digit years in the locale's date pattern are widened to four digits.
    texts.shortDatePattern = replaceAll(nl_langinfo(D_FMT), "%y", "%Y");
    texts.longTimePattern = nl_langinfo(T_FMT);
    static constexpr nl_item kMonths[12] = {ABMON_1, ABMON_2,  ABMON_3,  ABMON_4,
                                            ABMON_5, ABMON_6,  ABMON_7,  ABMON_8,
                                            ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    for (std::size_t i = 0; i < 12; ++i)
        texts.monthAbbreviations[i] = nl_langinfo(kMonths[i]);
    return texts;
}

}  // namespace bremora
