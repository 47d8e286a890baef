#pragma once
#include <string>

#include "core/stats/minute_slot.h"
#include "core/util/date_time.h"

namespace bremora {

// What the minute roll-over hands to the rest of the program.
class MinuteRollHooks {
  public:
    virtual ~MinuteRollHooks() = default;
    // Copies the probe table's per-hop figures into the minute being stored.
    virtual void fillHopFigures(MinuteSlot& slot) = 0;
    // The minute just stored, complete, as the minute of `now` (the roll-over's reading, or
    // the minute a missed day end closes late); at the day end before the store is cleared.
    virtual void minuteStored(const MinuteSlot& /*slot*/, const DateTime& /*now*/) {}
    // The end of each 10-minute window; the comment reads like "37 In 10 Minutes".
    virtual void sendLoadObject(const std::string& comment) = 0;
    // At 23:59 (or late, for a day end the program missed), with that minute already
    // stored, before the store is cleared.
    virtual void writeDailyReport(const MinuteStore& store) = 0;
};

}  // namespace bremora
