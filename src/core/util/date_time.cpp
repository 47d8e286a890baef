/*
 * Converts wall-clock DateTimes to and from whole seconds since 1970, using day-count arithmetic
 * on the proleptic Gregorian calendar, and formats dates with zero-padded fields. toSeconds keeps
 * the last date's day count per thread, so the calendar arithmetic is redone only when the date
 * changes.
 */
#include "core/util/date_time.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

namespace bremora {

namespace {

// `value` in decimal, with leading zeros to `width` digits.
void appendDigits(std::string& text, int value, int width) {
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // Zeros only make up a shortfall: 7 at width 2 gives "07", while 2026 at width 2 stays "2026".
    text.append(static_cast<std::size_t>(std::max<std::ptrdiff_t>(width - (end - digits), 0)), '0');
    text.append(digits, static_cast<std::size_t>(end - digits));
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian calendar).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts years from March, so February's leap day falls last in the year. January and February
    // are counted in the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 makes the division round down for
    // negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // The day of the March-based year. The 153/5 term yields month lengths of 31, 30, 31, 30, 31
    // repeating from March, so March 1 gives 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01, so that date maps to 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The year of the era with the leap days taken out. The divisions by 1460, 36524 and 146096
    // step over the extra day of each 4, 100 and 400 years.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March. Values 10 and 11 are January and February, which the year then
    // counts as the following one.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kDaysFrom1899To1970 = 25569;

}  // namespace

std::int64_t toSeconds(const DateTime& when) {
    // Every heard frame takes the time several times over, almost always on the same
    // date: the date's days are worked out once and kept for the next call.
    struct DayCache {
        int year = 0;
        int month = 0;
        int day = 0;
        std::int64_t days = 0;
    };
    // thread_local gives each thread its own cache, so no thread reads another's.
    thread_local DayCache cache;
    // A differing date recomputes the day count. The time of day never enters the cache.
    if (when.day != cache.day || when.month != cache.month || when.year != cache.year) {
        cache.days = daysFromCivil(when.year, static_cast<unsigned>(when.month),
                                   static_cast<unsigned>(when.day));
        cache.year = when.year;
        cache.month = when.month;
        cache.day = when.day;
    }
    return cache.days * kSecondsPerDay + when.hour * 3600 + when.minute * 60 + when.second;
}

DateTime fromSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / kSecondsPerDay;
    // % truncates towards zero, so a negative remainder moves one day back: -1 second gives day -1
    // with 86399 seconds, which is 1969-12-31 23:59:59.
    std::int64_t rest = seconds % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    DateTime when;
    civilFromDays(days, when.year, when.month, when.day);
    when.hour = static_cast<int>(rest / 3600);
    when.minute = static_cast<int>(rest % 3600 / 60);
    when.second = static_cast<int>(rest % 60);
    return when;
}

double toFractionalDays(const DateTime& when) {
    // 25569 days lie between 1899-12-30 and 1970-01-01, so noon of 1970-01-01 gives 25569.5.
    return static_cast<double>(toSeconds(when)) / kSecondsPerDay + kDaysFrom1899To1970;
}

int minuteOfDay(const DateTime& when) {
    return when.hour * 60 + when.minute;
}

std::string windowDate(const DateTime& when) {
    std::string text;
    appendDigits(text, when.year, 4);
    text += '-';
    appendDigits(text, when.month, 2);
    text += '-';
    appendDigits(text, when.day, 2);
    return text;
}

std::string formatDateTime(const DateTime& when) {
    std::string text = windowDate(when);
    for (const int part : {when.hour, when.minute, when.second}) {
        // The date takes 10 characters, so the first part gets a space and the other two get
        // colons.
        text += text.size() == 10 ? ' ' : ':';
        appendDigits(text, part, 2);
    }
    return text;
}

}  // namespace bremora
