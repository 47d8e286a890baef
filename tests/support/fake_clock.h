#pragma once
#include "core/util/clock.h"

namespace bremora::testing {

// A clock the test sets and moves by hand. UTC is local time minus `utcOffsetSeconds`.
class FakeClock : public Clock {
  public:
    explicit FakeClock(DateTime start = {2026, 12, 13, 12, 0, 0}) : now_(start) {}
    DateTime now() const override { return now_; }
    DateTime nowUtc() const override { return fromSeconds(toSeconds(now_) - utcOffsetSeconds); }
    void set(DateTime when) { now_ = when; }
    void advance(long long seconds) { now_ = fromSeconds(toSeconds(now_) + seconds); }
    void setTime(int hour, int minute, int second) {
        now_.hour = hour;
        now_.minute = minute;
        now_.second = second;
    }

    long long utcOffsetSeconds = 0;

  private:
    DateTime now_;
};

}  // namespace bremora::testing
