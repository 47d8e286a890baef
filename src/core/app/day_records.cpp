#include "core/app/day_records.h"

#include "core/history/history_recorder.h"
#include "core/history/station_day_keeper.h"
#include "core/util/rounding.h"

namespace bremora {

DayRecords::DayRecords(std::filesystem::path programFolder, const Clock& clock, Parts parts,
                       MainView& view)
    : clock_(clock), parts_(parts), view_(view), keeper_(std::move(programFolder)) {}

void DayRecords::restoreSavedDay() {
    LoadCounter& counter = parts_.counter;
    SavedDayFound found = keeper_.find(clock_.now());
    switch (found.kind) {
        case SavedDayFound::Kind::SameDay:
            counter.restoreDay(found.day->store, found.day->windowMinutes, found.day->windowPackets,
                               found.day->windowBars);
            counter.restoreMinuteInProgress(found.day->inProgress);
            parts_.history.catchUpDay(counter.minuteStore(), found.day->day);
            // The journal folded into a new whole file, which the next minutes continue.
            if (const std::string error = keeper_.saveWhole(counter.storeDay(), dayState());
                !error.empty())
                view_.setStatus(error);
            break;
        case SavedDayFound::Kind::SetAside:
            view_.setStatus(found.message);
            view_.showMessage(found.message);
            break;
        case SavedDayFound::Kind::EarlierDay:
            // That day is over and is not carried on; when the program was not running at
            // its end, its report is written now.
            parts_.dayFiles.writeMissedDay(found.day->store, found.day->day);
            parts_.history.catchUpDay(found.day->store, found.day->day);
            break;
        case SavedDayFound::Kind::None:
            break;
    }
}

void DayRecords::minuteRolled() {
    saveDay();
    parts_.channelStations.minuteClosed(clock_.now());
}

DayState DayRecords::dayState() const {
    const LoadCounter& counter = parts_.counter;
    return {counter.minuteStore(), counter.windowMinutes(), counter.windowPackets(),
            counter.windowBars()};
}

void DayRecords::closeMissedDay(const DateTime& now) {
    const std::optional<DateTime> day = parts_.counter.closeMissedDay(now);
    if (!day)
        return;
    saveDay();
    // The stations of the day that ended go with it, as at its 23:59.
    parts_.channelStations.minuteClosed({day->year, day->month, day->day, 23, 59, 59});
}

void DayRecords::saveDay() {
    const LoadCounter& counter = parts_.counter;
    const std::string error =
        keeper_.saveMinute(counter.storeDay(), dayState(), counter.lastStoredMinute());
    if (!error.empty())
        view_.setStatus(error);
}

void DayRecords::saveDayAtStop() {
    parts_.stationDays.keepNow();
    const DateTime day = parts_.counter.storeDay();
    // After the day end the minute being counted belongs to the next day's store, which
    // starts at its first roll-over.
    const MinuteInProgress minute = parts_.counter.minuteInProgress();
    const bool sameDay = day.day == clock_.now().day;
    const std::string error = keeper_.saveWhole(day, dayState(), sameDay ? &minute : nullptr);
    if (!error.empty())
        view_.setStatus(error);
}

void DayRecords::fillHopFigures(MinuteSlot& slot) const {
    const HopSummary& summary = parts_.probes.hopSummary();
    for (std::size_t bucket = 0; bucket < summary.size(); ++bucket) {
        slot.hopReliability[bucket] = saturateInt16(roundHalfEven(summary[bucket].average));
        slot.setHopStationText(bucket, summary[bucket].stationText);
    }
}

void DayRecords::minuteStored(const MinuteSlot& slot, const DateTime& now) {
    parts_.history.minuteStored(slot, now);
    parts_.stationDays.minuteStored(now);
}

void DayRecords::writeDailyReport(const MinuteStore& store) {
    parts_.dayFiles.writeDayEnd(store, parts_.counter.storeDay());
}

}  // namespace bremora
