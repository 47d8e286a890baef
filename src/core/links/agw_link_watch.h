#pragma once
// Watches the packet engine link over the main window's one-second ticks, so that the
// program runs unattended: an attempt that gets no answer is given up, a frame that
// stays incomplete counts as a broken link, and after a failure the next attempt is due
// at the interval the settings give.
#include "core/util/second_ticks.h"

namespace bremora {

class AgwLinkWatch {
  public:
    // While an attempt, a wait or an incomplete frame is being timed, the watch asks
    // `ticks` for every next tick.
    explicit AgwLinkWatch(SecondTicks& ticks) : ticks_(ticks) {}

    static constexpr int kConnectTimeoutSeconds = 10;
    static constexpr int kStalledFrameSeconds = 30;

    enum class Due {
        Nothing,
        ConnectTimedOut,  // the attempt got no answer: drop it and fail the link
        FrameStalled,     // a frame stayed incomplete: drop the link and fail it
        Reconnect,        // the wait after a failure is over: connect again
    };

    // An attempt to connect has started.
    void connecting();
    void connected();
    // The link is down. A positive `retrySeconds` makes Reconnect due that many ticks
    // later; otherwise the link stays down until it is opened again.
    void failed(int retrySeconds);
    // Closed on purpose, or another packet source chosen: nothing to watch.
    void stop();
    // After each read of a connected link: whether it left part of a frame waiting, and
    // whether it completed any frame (which restarts the wait for the rest).
    void readDone(bool partialFramePending, bool frameCompleted);

    // One tick of the one-second timer.
    Due secondTick();

  private:
    enum class State { Idle, Connecting, Connected, Waiting };

    // Whether the state counts seconds, so that the next tick matters.
    bool timing() const;
    Due countSecond();

    SecondTicks& ticks_;

    State state_ = State::Idle;
    int seconds_ = 0;
    bool partialFrame_ = false;
};

}  // namespace bremora
