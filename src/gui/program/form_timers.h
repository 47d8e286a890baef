#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

#include "core/app/main_form.h"
#include "core/util/clock.h"

namespace bremora::gui {

// The six timers of the main form, with the intervals of the main window: Timer2's
// second tick, Timer3 once after three seconds, the minute timers, and Timer1, the RX
// lamp's one-shot second, which the form starts and stops itself. Timer2 ticks only
// while the form asks for the next second and otherwise sleeps until the next second
// the roll-over watches, so an idle station wakes a few times a minute.
class FormTimers : public QObject {
  public:
    FormTimers(MainForm& form, const Clock& clock, QObject* parent = nullptr);
    ~FormTimers() override;

    // Starts every timer but Timer1.
    void start();
    void setLampTimerRunning(bool running);
    // Runs after each of Timer2's ticks: the window shows what the tick changed.
    void setAfterSecondTick(std::function<void()> afterTick) { afterTick_ = std::move(afterTick); }

  private:
    void tickSecond();

    MainForm& form_;
    const Clock& clock_;
    QTimer timer1_;
    QTimer timer2_;
    QTimer timer3_;
    QTimer timer1Minute_;
    QTimer timer15Minute_;
    QTimer reaperTimer_;
    std::function<void()> afterTick_;
};

}  // namespace bremora::gui
