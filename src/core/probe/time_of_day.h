#pragma once
// Times of day as the statistics window writes and reads them.
#include <optional>
#include <string>
#include <string_view>

namespace bremora {

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    bool operator==(const TimeOfDay&) const = default;
};

// Two-digit 24-hour hours and minutes: "01:05".
std::string clockText(const TimeOfDay& time);

// Hours without a leading zero, two-digit minutes: 0 -> "0:00", 65 -> "1:05".
std::string minuteTimeText(int minuteOfDay);

// "h:mm" or "hh:mm" as a valid time of day; nullopt for anything else ("24:00" too).
std::optional<TimeOfDay> parseTimeOfDay(std::string_view text);

// The time of day of a minute, read back from its time text; nullopt for minute 1440,
// the end of the day, which is no time of day.
std::optional<TimeOfDay> convert1440toTime(int index);

}  // namespace bremora
