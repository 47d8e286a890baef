#pragma once
// Keeps the Channel Stations table in the history file: at every minute's roll-over the
// stations heard since (and those dropped from a full table) are written under the day
// the table belongs to; at start-up today's are read back, so a restart loses at most
// the minute being counted; days older than HISTORY_DAYS go, as the minutes do. The
// table's day is the day it was started on: a day end clears the table, and the next
// roll-over starts the day it falls on.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/channel/channel_stations.h"
#include "core/channel/station_figures.h"
#include "core/config/settings.h"
#include "core/history/history_recorder.h"
#include "core/history/station_day_table.h"
#include "core/report/date_time_texts.h"
#include "core/util/clock.h"

namespace bremora {

// Rows deleted per roll-over while old days go.
inline constexpr int kStationDayDeleteBatch = 1000;

class StationDayKeeper {
  public:
    // Faults are told as `history` tells its own.
    StationDayKeeper(HistoryRecorder& history, ChannelStations& stations, const Clock& clock,
                     const Settings& settings);

    // At start-up, once the history file is open: today's kept stations back in the table.
    void restoreToday();
    // After a minute's roll-over, before a day end writes its files from the table.
    void minuteStored(const DateTime& now);
    // An orderly stop: what was heard since the last roll-over.
    void keepNow();

    const ChannelStations& stations() const { return stations_; }
    // The local day the running table belongs to.
    std::int64_t tableDay() const { return tableDay_; }
    // Grows with every write to the file: views of kept days follow it.
    std::uint64_t writes() const { return writes_; }

    // The stations of days first <= d < end, each once, with the airtime of all their
    // frames: from the file, or from the running table when no file is kept.
    struct Span {
        std::vector<StationFigures> rows;
        StationDayTotals totals;
    };
    Span spanFigures(std::int64_t firstDay, std::int64_t endDay);

    // "BremoraStations-<date>.csv" of `day` in `folder`: from the running table when it
    // is that day's, else from the figures kept of it (none kept: no file). "" or the
    // error text.
    std::string writeDayCsv(const std::filesystem::path& folder, const DateTime& day,
                            const DateTimeTexts& texts);

  private:
    void keep();
    void deleteOldDays(const DateTime& now);
    void reportOnce(const std::string& text);

    HistoryRecorder& history_;
    ChannelStations& stations_;
    const Clock& clock_;
    const Settings& settings_;
    std::int64_t tableDay_ = 0;
    std::uint32_t seenClears_ = 0;
    // The table's generation when last kept: nothing heard since, nothing to write.
    std::uint64_t keptGeneration_ = 0;
    bool keptOnce_ = false;
    std::uint64_t writes_ = 0;
    std::vector<std::uint16_t> changed_;
    bool faultReported_ = false;
    std::int64_t deletedUpToDay_ = -1;
};

}  // namespace bremora
