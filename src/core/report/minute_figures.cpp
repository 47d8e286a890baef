/*
 * Scans the minute store for the first and last filled slot and for the quietest and busiest
 * minute with the total, and formats numbers as text. The append forms write into a caller's
 * string so that a report line can be built in place; the returning forms wrap them.
 */
#include "core/report/minute_figures.h"

#include <algorithm>
#include <charconv>

namespace bremora {

std::int16_t firstFilledMinute(const MinuteStore& store) {
    for (std::size_t m = 0; m < store.size(); ++m) {
        if (store[m].filled)
            return static_cast<std::int16_t>(m);
    }
    // An empty store gives 0, the same value as a store whose first filled minute is 0.
    return 0;
}

std::int16_t lastFilledMinute(const MinuteStore& store) {
    // The post-decrement in the test visits size-1 down to 0 and stops without wrapping the
    // unsigned index.
    for (std::size_t m = store.size(); m-- > 0;) {
        if (store[m].filled)
            return static_cast<std::int16_t>(m);
    }
    return 0;
}

MinuteStats minuteStats(const MinuteStore& store) {
    MinuteStats stats;
    bool any = false;
    for (std::size_t m = 0; m < store.size(); ++m) {
        const MinuteSlot& slot = store[m];
        if (!slot.filled)
            continue;
        const auto minute = static_cast<std::int16_t>(m);
        // The first stored minute starts both extremes, whatever its count.
        if (!any || slot.packets > stats.maximum) {
            stats.maximum = slot.packets;
            stats.maximumMinute = minute;
        }
        if (!any || slot.packets < stats.minimum) {
            stats.minimum = slot.packets;
            stats.minimumMinute = minute;
        }
        stats.total += slot.packets;
        any = true;
    }
    return stats;
}

void appendDecimal(std::string& text, std::int64_t value) {
    // 24 bytes hold any int64: at most 19 digits and a sign.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

namespace {
void appendTwoDigits(std::string& text, int value) {
    // Only 0..9 are padded, so a value of 100 or more keeps all its digits.
    if (value >= 0 && value < 10)
        text += '0';
    appendDecimal(text, value);
}
}  // namespace

void appendMinuteToText(std::string& text, std::int16_t minutes) {
    appendTwoDigits(text, minutes / 60);
    text += ':';
    appendTwoDigits(text, minutes % 60);
}

void appendFitted(std::string& text, std::string_view part, std::int16_t width) {
    const std::size_t wanted = width > 0 ? static_cast<std::size_t>(width) : 0;
    const std::size_t kept = std::min(part.size(), wanted);
    text.append(part.substr(0, kept));
    // Pads with wanted - kept blanks, and a width of 0 or below gives nothing: "AB" at 4 is "AB
    // ", "ABCDE" at 3 is "ABC".
    text.append(wanted - kept, ' ');
}

std::string minuteToText(std::int16_t minutes) {
    std::string text;
    appendMinuteToText(text, minutes);
    return text;
}

std::string decimal(std::int64_t value) {
    std::string text;
    appendDecimal(text, value);
    return text;
}

std::string fitWidth(std::string_view text, std::int16_t width) {
    std::string fitted;
    appendFitted(fitted, text, width);
    return fitted;
}

}  // namespace bremora
