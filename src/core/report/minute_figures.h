#pragma once
// Figures of the 24-hour store shared by the report and the web page: the first and last
// stored minute, the quietest and busiest minute with the total, and minutes as hh:mm.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/stats/minute_slot.h"

namespace bremora {

// The first stored minute scanning from 0 up, the last scanning from 1440 down; 0 when
// nothing is stored.
std::int16_t firstFilledMinute(const MinuteStore& store);
std::int16_t lastFilledMinute(const MinuteStore& store);

struct MinuteStats {
    std::int16_t minimum = -1;
    std::int16_t minimumMinute = 0;
    std::int16_t maximum = -1;
    std::int16_t maximumMinute = 0;
    std::int32_t total = 0;
};

// Over the stored minutes; ties keep the earliest minute. -1 for minimum and maximum
// when nothing is stored.
MinuteStats minuteStats(const MinuteStore& store);

// "hh:mm", each part at least two digits: 605 gives "10:05".
std::string minuteToText(std::int16_t minutes);

// Plain decimal, no leading blank.
std::string decimal(std::int64_t value);

// The same three, appended to `text` without a text of their own.
void appendMinuteToText(std::string& text, std::int16_t minutes);
void appendDecimal(std::string& text, std::int64_t value);
void appendFitted(std::string& text, std::string_view part, std::int16_t width);

// Cut to `width` characters or padded with blanks up to it.
std::string fitWidth(std::string_view text, std::int16_t width);

}  // namespace bremora
