#pragma once
// The day's channel occupancy from the 24-hour store: the average busy share of the
// stored minutes and the busiest one.
#include <cstdint>
#include <string>

#include "core/stats/minute_slot.h"

namespace bremora {

struct BusyFigures {
    // Hundredths of a percent, rounded; 0 when nothing is stored.
    std::int16_t average = 0;
    std::int16_t busiest = 0;
    // Minute of day of the busiest minute (ties keep the earliest); -1 when none stored.
    std::int16_t busiestMinute = -1;
};

BusyFigures busyFigures(const MinuteStore& store);

// "Average 3.2 % busy, busiest minute 27.5 % at 12:34"; "Average 0.0 % busy" when
// nothing is stored.
std::string busyFiguresText(const BusyFigures& figures);

}  // namespace bremora
