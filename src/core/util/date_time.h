#pragma once
// Local wall-clock date-times. Elapsed times are computed in whole seconds so that
// every minute boundary holds exactly; the fractional-day form is for display only.
#include <cstdint>
#include <string>

namespace bremora {

struct DateTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const DateTime&) const = default;
};

// Seconds since 1970-01-01 00:00:00 of the same wall clock (no time zone involved).
std::int64_t toSeconds(const DateTime& when);
DateTime fromSeconds(std::int64_t seconds);

// Days since 1899-12-30 with the time of day as the fraction (60 minutes = 1/24).
double toFractionalDays(const DateTime& when);

// 60 x hour + minute, 0..1439.
int minuteOfDay(const DateTime& when);

// "2026-12-13": ISO 8601, the one date form of every window. Files and the uploaded page
// keep the forms their readers expect.
std::string windowDate(const DateTime& when);

// "2026-12-13 06:15:00": windowDate and the time of day, as windows show a moment.
std::string formatDateTime(const DateTime& when);

}  // namespace bremora
