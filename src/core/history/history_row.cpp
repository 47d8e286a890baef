/*
 * Turns DateTime readings into local minute and day numbers and back, builds the history row of a
 * stored minute, and measures the local clock's offset from UTC.
 */
#include "core/history/history_row.h"

#include <cmath>

namespace bremora {

std::int64_t localMinuteOf(const DateTime& when) {
    // Integer division truncates toward zero, so negative values are rounded down by hand: -1 s
    // and -60 s give minute -1, and -61 s gives -2.
    const std::int64_t seconds = toSeconds(when);
    // Floor, so minutes before 1970 stay in their own minute.
    return seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60);
}

DateTime localDateTimeOf(std::int64_t localMinute) {
    return fromSeconds(localMinute * 60);
}

std::int64_t localDayOf(const DateTime& when) {
    const std::int64_t minute = localMinuteOf(when);
    // Floors the same way: minutes -1 and -1440 are day -1, and minute -1441 is day -2.
    return minute >= 0 ? minute / 1440 : -((-minute + 1439) / 1440);
}

HistoryRow historyRowOf(const MinuteSlot& slot, std::int64_t localMinute, std::int64_t utcStart) {
    HistoryRow row;
    row.minuteStart = utcStart;
    row.localMinute = localMinute;
    row.packets = slot.packets;
    row.topUser = slot.topUser;
    row.topTotal = slot.topTotal;
    row.busyHundredthsPercent = slot.busyHundredthsPercent;
    row.hopReliability = slot.hopReliability;
    row.busySplitHundredths = slot.busySplitHundredths;
    return row;
}

std::int64_t utcOffsetSeconds(const DateTime& local, const DateTime& utc) {
    // The two readings may straddle a second; zones are whole minutes apart.
    const double seconds = static_cast<double>(toSeconds(local) - toSeconds(utc));
    // A difference of 3599 s is 59.98 minutes, which rounds to 60, so the offset is 3600.
    return static_cast<std::int64_t>(std::llround(seconds / 60.0)) * 60;
}

}  // namespace bremora
