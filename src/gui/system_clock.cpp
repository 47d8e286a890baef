/*
 * Reads the current local or UTC time from Qt and copies its fields into the program's DateTime to
 * whole seconds; milliseconds are dropped.
 */
#include "gui/system_clock.h"

#include <QDateTime>

namespace bremora::gui {

namespace {
DateTime fromQt(const QDateTime& when) {
    const QDate date = when.date();
    // Month and day keep Qt's 1-based numbering.
    const QTime time = when.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}
}  // namespace

DateTime SystemClock::now() const {
    return fromQt(QDateTime::currentDateTime());
}
DateTime SystemClock::nowUtc() const {
    return fromQt(QDateTime::currentDateTimeUtc());
}

}  // namespace bremora::gui
