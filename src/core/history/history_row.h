#pragma once
// One stored minute as the history database keeps it.
#include <array>
#include <cstdint>
#include <string>

#include "core/stats/minute_slot.h"
#include "core/util/date_time.h"

namespace bremora {

struct HistoryRow {
    // The minute's start in Unix seconds (UTC): the row's key.
    std::int64_t minuteStart = 0;
    // The same start on the local wall clock, in minutes since 1970-01-01 00:00; it
    // places the row in local days, weeks and months.
    std::int64_t localMinute = 0;
    std::int16_t packets = 0;
    std::string topUser;
    std::int16_t topTotal = 0;
    // The busy share in hundredths of a percent, as the minute slot holds it.
    std::int16_t busyHundredthsPercent = 0;
    std::array<std::int16_t, kHopBuckets> hopReliability{};
    // The busy share by how its frames were heard, indexed by AirtimeClass; 0 for
    // minutes stored before the split was kept.
    AirtimeSplit<std::int16_t> busySplitHundredths{};
};

// Local wall-clock minutes since 1970-01-01 00:00, and back.
std::int64_t localMinuteOf(const DateTime& when);
DateTime localDateTimeOf(std::int64_t localMinute);
// Local wall-clock days since 1970-01-01.
std::int64_t localDayOf(const DateTime& when);

// The row of a stored minute that started at local `start` and `utcStart`.
HistoryRow historyRowOf(const MinuteSlot& slot, std::int64_t localMinute, std::int64_t utcStart);

// The local clock's offset from UTC as `clock` reads it now, in whole minutes of seconds.
std::int64_t utcOffsetSeconds(const DateTime& local, const DateTime& utc);

}  // namespace bremora
