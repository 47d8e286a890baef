#include "gui/program/system_clock.h"

#include <ctime>

namespace bremora::gui {

namespace {

std::int64_t utcSecondsNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec);
}

// Seconds to add to UTC for the local wall clock at `utcSeconds`.
std::int64_t lookUpLocalOffset(std::int64_t utcSeconds) {
    // tzset re-reads the zone settings; localtime_r alone would keep the first ones.
    tzset();
    const auto when = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr)
        return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff);
}

}  // namespace

DateTime SystemClock::now() const {
    const std::int64_t utc = utcSecondsNow();
    return fromSeconds(utc + localOffsetFor(utc));
}

DateTime SystemClock::nowUtc() const {
    return fromSeconds(utcSecondsNow());
}

std::int64_t SystemClock::localOffsetFor(std::int64_t utcSeconds) const {
    // Zones change their offset only on whole minutes, so one lookup serves a minute.
    const std::int64_t minute = utcSeconds >= 0 ? utcSeconds / 60 : (utcSeconds - 59) / 60;
    const std::lock_guard lock(mutex_);
    if (minute != offsetMinute_) {
        offsetSeconds_ = lookUpLocalOffset(utcSeconds);
        offsetMinute_ = minute;
    }
    return offsetSeconds_;
}

}  // namespace bremora::gui
