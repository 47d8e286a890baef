#pragma once
// The one-second tick runs only while something needs it. Whatever has work for the
// next ticks (busy figures changed by a packet, a link counting seconds towards a
// deadline) asks for them here; otherwise the tick sleeps until the next second the
// minute's roll-over watches (2 and 57), so an idle station wakes a few times a minute
// rather than every second.
#include <functional>

namespace bremora {

class SecondTicks {
  public:
    // Told when ticks are asked for while none were: a sleeping timer wakes.
    void setWake(std::function<void()> wake) { wake_ = std::move(wake); }

    // The next tick has work.
    void want() {
        if (wanted_)
            return;
        wanted_ = true;
        if (wake_)
            wake_();
    }

    // A tick begins: what asks from here on asks for the one after it.
    void tickStarted() { wanted_ = false; }

    // Seconds from a tick at `second` (0-59) to the next one: 1 when anything asked
    // since this tick began, else up to second 2 or 57, whichever comes first.
    int secondsToNextTick(int second) const {
        if (wanted_)
            return 1;
        if (second < kArmSecond)
            return kArmSecond - second;
        if (second < kCloseSecond)
            return kCloseSecond - second;
        return 60 - second + kArmSecond;
    }

    // The seconds at which the minute's roll-over is armed and closed.
    static constexpr int kArmSecond = 2;
    static constexpr int kCloseSecond = 57;

  private:
    bool wanted_ = false;
    std::function<void()> wake_;
};

}  // namespace bremora
