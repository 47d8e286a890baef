/*
 * Drives the link's timing as a small state machine. connecting, connected, failed and stop set
 * the state and clear the count, readDone records whether a partial frame waits, and each
 * secondTick counts one second and reports what fell due. After each event, if the new state still
 * needs counting, the watch asks the tick source for the next tick, so an idle or quiet link asks
 * for none.
 */
#include "core/links/agw_link_watch.h"

namespace bremora {

void AgwLinkWatch::connecting() {
    state_ = State::Connecting;
    seconds_ = 0;
    partialFrame_ = false;
    ticks_.want();
}

void AgwLinkWatch::connected() {
    state_ = State::Connected;
    seconds_ = 0;
    partialFrame_ = false;
}

void AgwLinkWatch::failed(int retrySeconds) {
    // A zero or negative retry leaves the link Idle, so no Reconnect ever falls due.
    state_ = retrySeconds > 0 ? State::Waiting : State::Idle;
    seconds_ = retrySeconds;
    partialFrame_ = false;
    if (timing())
        ticks_.want();
}

void AgwLinkWatch::stop() {
    state_ = State::Idle;
    seconds_ = 0;
    partialFrame_ = false;
}

void AgwLinkWatch::readDone(bool partialFramePending, bool frameCompleted) {
    // A completed frame restarts the 30 s wait even when another partial frame is left behind;
    // with nothing partial the count is cleared as well.
    if (!partialFramePending || frameCompleted)
        seconds_ = 0;
    partialFrame_ = partialFramePending;
    if (timing())
        ticks_.want();
}

bool AgwLinkWatch::timing() const {
    return state_ == State::Connecting || state_ == State::Waiting ||
           (state_ == State::Connected && partialFrame_);
}

AgwLinkWatch::Due AgwLinkWatch::secondTick() {
    const Due due = countSecond();
    if (timing())
        ticks_.want();
    return due;
}

AgwLinkWatch::Due AgwLinkWatch::countSecond() {
    switch (state_) {
        case State::Idle:
            return Due::Nothing;
        case State::Connecting:
            // Pre-increment: seconds runs 1 to 10, so the tenth tick after connecting() answers
            // ConnectTimedOut.
            if (++seconds_ < kConnectTimeoutSeconds)
                return Due::Nothing;
            state_ = State::Idle;
            return Due::ConnectTimedOut;
        case State::Connected:
            if (!partialFrame_ || ++seconds_ < kStalledFrameSeconds)
                return Due::Nothing;
            state_ = State::Idle;
            return Due::FrameStalled;
        case State::Waiting:
            // failed(3) makes seconds go 2, 1, 0 on successive ticks, so Reconnect comes on the
            // third tick.
            if (--seconds_ > 0)
                return Due::Nothing;
            state_ = State::Idle;
            return Due::Reconnect;
    }
    return Due::Nothing;
}

}  // namespace bremora
