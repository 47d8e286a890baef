#pragma once
// The files a day leaves in the program folder: its report, its CSV and its stations'
// CSV, written at the day end or, for a saved day whose end the program missed, when it
// is read back; and "Export Day as CSV...", today's CSV to a file the user chose.
#include <filesystem>
#include <functional>
#include <string>

#include "core/config/settings.h"
#include "core/report/date_time_texts.h"
#include "core/report/report.h"
#include "core/stats/minute_slot.h"
#include "core/util/clock.h"
#include "core/util/date_time.h"

namespace bremora {

class StationDayKeeper;

class DayFiles {
  public:
    // Everything lent must outlive this; `today` is the store being counted, `report`
    // the one the daily report is built in, `texts` the date forms of the file names.
    // Failures, and the export's outcome, go to `status`.
    DayFiles(std::filesystem::path folder, const Clock& clock, const Settings& settings,
             const DateTimeTexts& texts, const MinuteStore& today, Report& report,
             StationDayKeeper& stations, std::function<void(const std::string&)> status);

    // The day that just ended: every file written, replacing any old one.
    void writeDayEnd(const MinuteStore& store, const DateTime& day);
    // A saved earlier day whose end the program missed: when DAILY_REPORT is on, only
    // the files not yet written.
    void writeMissedDay(const MinuteStore& store, const DateTime& day);

    // Where the save dialog starts: today's CSV file in the program folder.
    std::filesystem::path dayCsvDefaultPath() const;
    // Today's store as CSV to `file`.
    void exportDayCsv(const std::filesystem::path& file);

  private:
    void write(const MinuteStore& store, const DateTime& day, bool keepExisting);
    void tell(const std::string& error);

    std::filesystem::path folder_;
    const Clock& clock_;
    const Settings& settings_;
    const DateTimeTexts& texts_;
    const MinuteStore& today_;
    Report& report_;
    StationDayKeeper& stations_;
    std::function<void(const std::string&)> status_;
};

}  // namespace bremora
