#include "core/links/agw_link_watch.h"

namespace bremora {

void AgwLinkWatch::connecting() {
    state_ = State::Connecting;
    seconds_ = 0;
    partialFrame_ = false;
}

void AgwLinkWatch::connected() {
    state_ = State::Connected;
    seconds_ = 0;
    partialFrame_ = false;
}

void AgwLinkWatch::failed(int retrySeconds) {
    state_ = retrySeconds > 0 ? State::Waiting : State::Idle;
    seconds_ = retrySeconds;
    partialFrame_ = false;
}

void AgwLinkWatch::stop() {
    state_ = State::Idle;
    seconds_ = 0;
    partialFrame_ = false;
}

void AgwLinkWatch::readDone(bool partialFramePending, bool frameCompleted) {
    if (!partialFramePending || frameCompleted)
        seconds_ = 0;
    partialFrame_ = partialFramePending;
}

AgwLinkWatch::Due AgwLinkWatch::secondTick() {
    switch (state_) {
        case State::Idle:
            return Due::Nothing;
        case State::Connecting:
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
            if (--seconds_ > 0)
                return Due::Nothing;
            state_ = State::Idle;
            return Due::Reconnect;
    }
    return Due::Nothing;
}

}  // namespace bremora
