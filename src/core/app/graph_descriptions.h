#pragma once
// What a screen reader says of each graph of the main window: what it plots and the
// figures it shows at the moment of asking.
#include <cstdint>
#include <string>

#include "core/probe/hop_summary.h"
#include "core/stats/load_counter.h"

namespace bremora {

// "Packets per minute, last 3 minutes of this 10-minute window: 12, 9, 14".
std::string windowGraphDescription(const WindowBars& bars, int minutes);

// "Packets per minute over 24 hours: 512 minutes stored, 3012 packets, highest 35 at
// 14:05, last 12 at 18:31; Busy 3.2 %, 10 min 2.9 %".
std::string dayGraphDescription(const MinuteStore& store, int lastStoredMinute,
                                double minutePercent, double recentPercent);

// "Packets by second of the current minute: 14 so far".
std::string distributionGraphDescription(int minutePackets);

// "Average probe reliability by digipeater hops: 0 hops 100% (2 stations), 1 hop 85%
// (1 station)"; the hop counts with no station are left out.
std::string hopGraphDescription(const HopSummary& summary);

}  // namespace bremora
