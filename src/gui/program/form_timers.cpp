/*
 * Drives MainForm from Qt timers. The constructor sets each timer's interval and connects it to
 * the matching tick method, start launches every timer except timer1_, and setLampTimerRunning
 * toggles timer1_. timer2_ is single-shot and is re-armed after every tick for as many seconds as
 * the form's secondTicks ask, while a wake callback cuts a longer sleep to one second.
 */
#include "gui/program/form_timers.h"

namespace bremora::gui {

namespace {
constexpr int kSecondMs = 1000;
}

FormTimers::FormTimers(MainForm& form, const Clock& clock, QObject* parent)
    : QObject(parent), form_(form), clock_(clock) {
    timer1_.setInterval(kSecondMs);
    connect(&timer1_, &QTimer::timeout, this, [&form] { form.timer1Tick(); });
    // A long sleep must still end within the second it aims at: no coarse slack.
    timer2_.setTimerType(Qt::PreciseTimer);
    timer2_.setSingleShot(true);
    connect(&timer2_, &QTimer::timeout, this, [this] { tickSecond(); });
    form.secondTicks().setWake([this] {
        // For example, with 40 s left a wake restarts the timer at 1000 ms, so the form ticks in
        // the next second; a sleep of one second or less is left alone.
        if (timer2_.isActive() && timer2_.remainingTime() > kSecondMs)
            timer2_.start(kSecondMs);
    });
    timer3_.setInterval(3000);
    timer3_.setSingleShot(true);
    connect(&timer3_, &QTimer::timeout, this, [&form] { form.timer3Tick(); });
    timer1Minute_.setInterval(60000);
    connect(&timer1Minute_, &QTimer::timeout, this, [&form] { form.timer1MinuteTick(); });
    timer15Minute_.setInterval(60000);
    connect(&timer15Minute_, &QTimer::timeout, this, [&form] { form.timer15MinuteTick(); });
    reaperTimer_.setInterval(60000);
    connect(&reaperTimer_, &QTimer::timeout, this, [&form] { form.reaperTimerTick(); });
}

FormTimers::~FormTimers() {
    // Clears the wake callback, which captures this, so secondTicks never calls into a destroyed
    // object.
    form_.secondTicks().setWake({});
}

void FormTimers::start() {
    timer2_.start(kSecondMs);
    for (QTimer* timer : {&timer3_, &timer1Minute_, &timer15Minute_, &reaperTimer_})
        timer->start();
}

void FormTimers::tickSecond() {
    form_.secondTicks().tickStarted();
    form_.timer2Tick();
    // The delay is counted from the local clock's second; for example, secondsToNextTick returning
    // 1 re-arms the timer for 1000 ms.
    timer2_.start(kSecondMs * form_.secondTicks().secondsToNextTick(clock_.now().second));
    if (afterTick_)
        afterTick_();
}

void FormTimers::setLampTimerRunning(bool running) {
    if (running) {
        timer1_.start();
    } else {
        timer1_.stop();
    }
}

}  // namespace bremora::gui
