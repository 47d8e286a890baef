/*
 * Finds the local day, week, month or year around a moment, steps it by whole spans, and names it
 * and its bars. Each span's first day is set to local midnight and handed to spanFrom, which fixes
 * the end and the bar width. All arithmetic runs on wall-clock minutes from localMinuteOf, so a
 * day is 1440 minutes and a week is 168 hour bars. Titles and weekdays are read back from those
 * minute numbers.
 */
#include "core/history/history_span.h"

#include <array>

#include "core/history/history_row.h"

namespace bremora {

namespace {

constexpr std::int64_t kMinutesPerDay = 1440;

// Pads the hover's hours and minutes to two digits: 5 gives "05".
std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

DateTime midnightOf(DateTime when) {
    when.hour = when.minute = when.second = 0;
    return when;
}

// Adds the days as seconds and converts back, so a step past a month's end lands in the next
// month.
DateTime addDays(const DateTime& day, std::int64_t days) {
    return fromSeconds(toSeconds(day) + days * kMinutesPerDay * 60);
}

// The end is the next span's first midnight. bucketCount then gives 1440 bars for a day, 168 for a
// week, 28 to 31 for a month and 365 or 366 for a year.
HistorySpan spanFrom(HistorySpanKind kind, const DateTime& first) {
    HistorySpan span;
    span.kind = kind;
    span.first = first;
    span.firstLocalMinute = localMinuteOf(first);
    DateTime end = first;
    switch (kind) {
        case HistorySpanKind::Day:
            end = addDays(first, 1);
            span.bucketMinutes = 1;
            break;
        case HistorySpanKind::Week:
            end = addDays(first, 7);
            span.bucketMinutes = 60;
            break;
        case HistorySpanKind::Month:
            // first is day 1 at midnight, so only the month and year change; December rolls over
            // to January of the next year.
            end.month = first.month == 12 ? 1 : first.month + 1;
            end.year = first.month == 12 ? first.year + 1 : first.year;
            span.bucketMinutes = kMinutesPerDay;
            break;
        case HistorySpanKind::Year:
            end.year = first.year + 1;
            span.bucketMinutes = kMinutesPerDay;
            break;
    }
    span.endLocalMinute = localMinuteOf(end);
    return span;
}

}  // namespace

bool HistorySpan::contains(const DateTime& when) const {
    const std::int64_t minute = localMinuteOf(when);
    return minute >= firstLocalMinute && minute < endLocalMinute;
}

int weekdayOf(const DateTime& day) {
    // 1970-01-01 was a Thursday.
    const std::int64_t days = localMinuteOf(midnightOf(day)) / kMinutesPerDay;
    return static_cast<int>(((days + 3) % 7 + 7) % 7);
}

std::string weekdayName(int weekday) {
    static constexpr std::array<const char*, 7> kNames = {"Mon", "Tue", "Wed", "Thu",
                                                          "Fri", "Sat", "Sun"};
    return kNames[static_cast<std::size_t>(weekday % 7)];
}

HistorySpan historySpanContaining(HistorySpanKind kind, const DateTime& when) {
    DateTime first = midnightOf(when);
    switch (kind) {
        case HistorySpanKind::Day:
            break;
        case HistorySpanKind::Week:
            // Backs up to Monday: a Thursday has weekday 3 and moves three days earlier.
            first = addDays(first, -weekdayOf(first));
            break;
        case HistorySpanKind::Month:
            first.day = 1;
            break;
        case HistorySpanKind::Year:
            first.day = 1;
            first.month = 1;
            break;
    }
    return spanFrom(kind, first);
}

HistorySpan stepHistorySpan(const HistorySpan& span, int steps) {
    DateTime first = span.first;
    switch (span.kind) {
        case HistorySpanKind::Day:
            first = addDays(first, steps);
            break;
        case HistorySpanKind::Week:
            first = addDays(first, 7LL * steps);
            break;
        case HistorySpanKind::Month: {
            // Counts months from year 0 so that steps cross years: December 2026 plus one step is
            // 2026*12 + 11 + 1 = 24324, which gives year 2027, month 1.
            const int months = first.year * 12 + (first.month - 1) + steps;
            first.year = months / 12;
            first.month = months % 12 + 1;
            break;
        }
        case HistorySpanKind::Year:
            first.year += steps;
            break;
    }
    return spanFrom(span.kind, first);
}

std::string historySpanKindName(HistorySpanKind kind) {
    switch (kind) {
        case HistorySpanKind::Day:
            return "Day";
        case HistorySpanKind::Week:
            return "Week";
        case HistorySpanKind::Month:
            return "Month";
        case HistorySpanKind::Year:
            return "Year";
    }
    return "";
}

std::string historySpanTitle(const HistorySpan& span) {
    static constexpr std::array<const char*, 12> kMonths = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    switch (span.kind) {
        case HistorySpanKind::Day:
            return weekdayName(weekdayOf(span.first)) + " " + windowDate(span.first);
        case HistorySpanKind::Week:
            return "Week " + windowDate(span.first) + " - " + windowDate(addDays(span.first, 6));
        case HistorySpanKind::Month:
            return std::string(kMonths[static_cast<std::size_t>(span.first.month - 1)]) + " " +
                   std::to_string(span.first.year);
        case HistorySpanKind::Year:
            return std::to_string(span.first.year);
    }
    return "";
}

std::string historyBucketTitle(const HistorySpan& span, int bucket) {
    // A week's bar 26 starts 26 * 60 minutes after Monday's midnight, at Tuesday 02:00. The time
    // is shown only when bars are shorter than a day.
    const DateTime start = localDateTimeOf(span.firstLocalMinute +
                                           static_cast<std::int64_t>(bucket) * span.bucketMinutes);
    std::string title = weekdayName(weekdayOf(start)) + " " + windowDate(start);
    if (span.bucketMinutes < kMinutesPerDay)
        title += " " + twoDigits(start.hour) + ":" + twoDigits(start.minute);
    return title;
}

}  // namespace bremora
