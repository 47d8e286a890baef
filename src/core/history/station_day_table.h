#pragma once
// The Channel Stations figures in the history file: one row per station and local day
// (table `station_day_rows`) and the day's airtime split (table `station_day_totals`).
// Written a minute at a time with only the stations heard since, read back by day span.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/channel/channel_stations.h"
#include "core/channel/station_figures.h"

struct sqlite3;

namespace bremora {

// The airtime of a day or span by how it was heard, every frame counted, and the
// stations dropped from full tables.
struct StationDayTotals {
    AirtimeSplit<double> airtime{};
    std::uint32_t dropped = 0;
};

class StationDayTable {
  public:
    enum class Write { Written, Busy, Failed };
    struct WriteResult {
        Write status = Write::Written;
        std::string error;  // SQLite's own words when not written
    };

    explicit StationDayTable(sqlite3* db);
    ~StationDayTable();
    StationDayTable(const StationDayTable&) = delete;
    StationDayTable& operator=(const StationDayTable&) = delete;

    // Whether the file had the tables when opened.
    bool usable() const;

    // In one transaction: the callsigns dropped from `stations` since last kept deleted,
    // the stations at `changed` written over their rows of `day`, and the day's totals.
    // With `replaceDay` every row of the day goes first.
    WriteResult write(std::int64_t day, const ChannelStations& stations,
                      std::span<const std::uint16_t> changed, bool replaceDay);

    // The rows of days first <= d < end, grouped by callsign, in day order within each,
    // one at a time to `take`.
    void forEach(std::int64_t firstDay, std::int64_t endDay,
                 const std::function<void(const StationDay&)>& take);
    // The same rows gathered.
    std::vector<StationDay> read(std::int64_t firstDay, std::int64_t endDay);
    // The totals of those days summed.
    StationDayTotals totals(std::int64_t firstDay, std::int64_t endDay);
    // Deletes at most `limit` station rows of days before `day` (and those days' totals
    // once their rows are gone); the rows deleted, or -1 when the file refused.
    int deleteBefore(std::int64_t day, int limit);
    // Stations kept of `day`.
    std::int64_t stationCount(std::int64_t day);

  private:
    struct Statements;
    sqlite3* db_;
    std::unique_ptr<Statements> statements_;
};

}  // namespace bremora
