/*
 * Wires the main form's tick methods to six Qt timers owned here; the form must outlive this
 * object, and each connection ends with it.
 */
#include "gui/form_timers.h"

namespace bremora::gui {

FormTimers::FormTimers(MainForm& form, QObject* parent) : QObject(parent) {
    // Timer1 repeats every second from setLampTimerRunning(true) until setLampTimerRunning(false);
    // start() leaves it alone.
    timer1_.setInterval(1000);
    connect(&timer1_, &QTimer::timeout, this, [&form] { form.timer1Tick(); });
    timer2_.setInterval(1000);
    connect(&timer2_, &QTimer::timeout, this, [&form] { form.timer2Tick(); });
    timer3_.setInterval(3000);
    // Fires once per start(), three seconds after it.
    timer3_.setSingleShot(true);
    connect(&timer3_, &QTimer::timeout, this, [&form] { form.timer3Tick(); });
    timer1Minute_.setInterval(60000);
    connect(&timer1Minute_, &QTimer::timeout, this, [&form] { form.timer1MinuteTick(); });
    timer15Minute_.setInterval(60000);
    connect(&timer15Minute_, &QTimer::timeout, this, [&form] { form.timer15MinuteTick(); });
    reaperTimer_.setInterval(60000);
    connect(&reaperTimer_, &QTimer::timeout, this, [&form] { form.reaperTimerTick(); });
}

void FormTimers::start() {
    for (QTimer* timer : {&timer2_, &timer3_, &timer1Minute_, &timer15Minute_, &reaperTimer_})
        timer->start();
}

void FormTimers::setLampTimerRunning(bool running) {
    if (running) {
        timer1_.start();
    } else {
        timer1_.stop();
    }
}

}  // namespace bremora::gui
