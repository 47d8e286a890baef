#pragma once
// The running day kept on disk and in the history: the saved day carried over a restart,
// every stored minute saved and recorded, a day end the program missed closed late, and
// the whole day saved at an orderly stop.
#include <filesystem>

#include "core/app/day_files.h"
#include "core/app/main_view.h"
#include "core/channel/channel_stations.h"
#include "core/probe/probe_table.h"
#include "core/stats/load_counter.h"
#include "core/stats/saved_day.h"
#include "core/util/clock.h"
#include "core/util/date_time.h"

namespace bremora {

class HistoryRecorder;
class StationDayKeeper;

class DayRecords {
  public:
    struct Parts {
        LoadCounter& counter;
        HistoryRecorder& history;
        StationDayKeeper& stationDays;
        ChannelStations& channelStations;
        const ProbeTable& probes;
        DayFiles& dayFiles;
    };
    // Everything lent must outlive this; failures go to the view's status line.
    DayRecords(std::filesystem::path programFolder, const Clock& clock, Parts parts,
               MainView& view);

    // At start-up: the day saved before a restart, carried on when it is today's.
    void restoreSavedDay();
    // After every roll-over, so that a restart loses at most the current minute.
    void minuteRolled();
    // Ends a day whose 23:59 roll-over never came, before anything of the new day counts.
    void closeMissedDay(const DateTime& now);
    // Every orderly stop: the day, the minute being counted included, goes to disk.
    void saveDayAtStop();

    // The roll-over's work on the minute being stored and on the ended day.
    void fillHopFigures(MinuteSlot& slot) const;
    void minuteStored(const MinuteSlot& slot, const DateTime& now);
    void writeDailyReport(const MinuteStore& store);

  private:
    void saveDay();
    DayState dayState() const;

    const Clock& clock_;
    Parts parts_;
    MainView& view_;
    DayFileKeeper keeper_;
};

}  // namespace bremora
