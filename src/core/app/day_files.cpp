/*
 * Writes a day's three files into the program folder: the daily report, the day CSV and the
 * stations CSV. At the day end all three are replaced, and for a missed day only those not yet on
 * disk are written. It also exports today's store to a file the user chose. Every writer returns
 * an error text, empty on success, and tell passes only non-empty ones to the status callback.
 */
#include "core/app/day_files.h"

#include "core/history/station_day_keeper.h"
#include "core/report/daily_report_file.h"
#include "core/report/day_csv.h"
#include "core/report/stations_csv.h"

namespace bremora {

DayFiles::DayFiles(std::filesystem::path folder, const Clock& clock, const Settings& settings,
                   const DateTimeTexts& texts, const MinuteStore& today, Report& report,
                   StationDayKeeper& stations, std::function<void(const std::string&)> status)
    : folder_(std::move(folder)),
      clock_(clock),
      settings_(settings),
      texts_(texts),
      today_(today),
      report_(report),
      stations_(stations),
      status_(std::move(status)) {}

void DayFiles::writeDayEnd(const MinuteStore& store, const DateTime& day) {
    write(store, day, false);
}

// Only the exact text "TRUE" writes anything; any other value leaves a missed day without files.
void DayFiles::writeMissedDay(const MinuteStore& store, const DateTime& day) {
    if (settings_.DAILY_REPORT == "TRUE")
        write(store, day, true);
}

std::filesystem::path DayFiles::dayCsvDefaultPath() const {
    return folder_ / dayCsvFileName(clock_.now(), texts_);
}

void DayFiles::exportDayCsv(const std::filesystem::path& file) {
    const std::string error = writeDayCsvFile(file, today_);
    status_(error.empty() ? "Day exported as CSV" : error);
}

// With keepExisting false every file is written. With true, any file already on disk is skipped,
// so repeated calls for one day leave earlier files alone. The three checks are independent, so
// one failed write does not stop the others.
void DayFiles::write(const MinuteStore& store, const DateTime& day, bool keepExisting) {
    const auto missing = [keepExisting](const std::filesystem::path& file) {
        return !keepExisting || !std::filesystem::exists(file);
    };
    if (missing(folder_ / dailyReportFileName(day, texts_)))
        tell(writeDailyReportFile(folder_, store, day, clock_.now(), texts_, report_));
    const std::filesystem::path csv = folder_ / dayCsvFileName(day, texts_);
    if (missing(csv))
        tell(writeDayCsvFile(csv, store));
    if (missing(folder_ / stationsCsvFileName(day, texts_)))
        tell(stations_.writeDayCsv(folder_, day, texts_));
}

void DayFiles::tell(const std::string& error) {
    if (!error.empty())
        status_(error);
}

}  // namespace bremora
