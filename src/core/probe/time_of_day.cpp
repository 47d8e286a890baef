/*
 * Writes and reads times of day. clockText and minuteTimeText format them and parseTimeOfDay
 * checks and parses them. convert1440toTime turns a minute of the day into text and reads it back,
 * so it passes the same checks as a typed time.
 */
#include "core/probe/time_of_day.h"

#include <charconv>

namespace bremora {

namespace {

constexpr int kMinutesPerDay = 1440;

// One or two plain decimal digits, no sign.
std::optional<int> parseSmallNumber(std::string_view text) {
    // Testing the first character rejects a leading minus sign, which from_chars would accept for
    // an int.
    if (text.empty() || text.size() > 2 || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void appendTwoDigits(std::string& text, int value) {
    // Taking value / 10 % 10 always yields a single digit, even for values above 99; 7 gives "07".
    text += static_cast<char>('0' + value / 10 % 10);
    text += static_cast<char>('0' + value % 10);
}

}  // namespace

std::string clockText(const TimeOfDay& time) {
    std::string text;
    appendTwoDigits(text, time.hour);
    text += ':';
    appendTwoDigits(text, time.minute);
    return text;
}

std::string minuteTimeText(int minuteOfDay) {
    const int minute = minuteOfDay % 60;
    return std::to_string(minuteOfDay / 60) + (minute > 9 ? ":" : ":0") + std::to_string(minute);
}

std::optional<TimeOfDay> parseTimeOfDay(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::string_view minutePart = text.substr(colon + 1);
    const auto hour = parseSmallNumber(text.substr(0, colon));
    // The minutes must be exactly two characters: "1:5" fails and "1:05" passes.
    const auto minute = minutePart.size() == 2 ? parseSmallNumber(minutePart) : std::nullopt;
    if (!hour || !minute || *hour > 23 || *minute > 59)
        return std::nullopt;
    return TimeOfDay{*hour, *minute};
}

std::optional<TimeOfDay> convert1440toTime(int index) {
    // Minute 1440 passes this test, but its text "24:00" fails the hour check, so the result is
    // nullopt.
    if (index < 0 || index > kMinutesPerDay)
        return std::nullopt;
    return parseTimeOfDay(minuteTimeText(index));
}

}  // namespace bremora
