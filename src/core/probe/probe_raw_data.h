#pragma once
// The raw-data panel of the statistics window: the per-minute reliabilities of the
// hop buckets as numbers, and the stations behind each bucket for one minute.
#include <string>
#include <vector>

#include "core/probe/text_grid.h"
#include "core/stats/minute_slot.h"

namespace bremora {

// A row per minute (0 to 1440) whose buckets are not all 0: its time and "n%" per bucket.
TextGrid minuteReliabilityGrid(const MinuteStore& store);

// The nine lines "b, " plus the stations of bucket b in minute `index` (0 to 1440).
std::vector<std::string> minuteStationLines(const MinuteStore& store, int index);

// "Probe Data - hh:mm"; minute 1440, the end of the day, shows as 24:00.
std::string probeDataLabel(int index);

}  // namespace bremora
