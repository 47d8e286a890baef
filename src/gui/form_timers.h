#pragma once
#include <QObject>
#include <QTimer>

#include "core/app/main_form.h"

namespace bremora::gui {

// The six timers of the main form, with the intervals of the main window: Timer2 every
// second, Timer3 once after three seconds, the minute timers, and Timer1, the RX lamp's
// one-shot second, which the form starts and stops itself.
class FormTimers : public QObject {
  public:
    explicit FormTimers(MainForm& form, QObject* parent = nullptr);

    // Starts every timer but Timer1.
    void start();
    void setLampTimerRunning(bool running);

  private:
    QTimer timer1_;
    QTimer timer2_;
    QTimer timer3_;
    QTimer timer1Minute_;
    QTimer timer15Minute_;
    QTimer reaperTimer_;
};

}  // namespace bremora::gui
