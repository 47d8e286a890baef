#pragma once

namespace bremora {

// The main window's side of the load counter: the RX lamp and its one-shot timer.
class LoadStatsView {
  public:
    virtual ~LoadStatsView() = default;
    // Green while lit, grey otherwise.
    virtual void setRxLamp(bool lit) = 0;
    // Timer1: one-shot, one second; its tick comes back as LoadCounter::lampTimerTick.
    virtual void setLampTimerRunning(bool running) = 0;
};

}  // namespace bremora
