#pragma once
// The history file "bremora-history.sqlite": opened (set aside and started afresh when
// damaged), brought to the current layout, written a minute at a time and read by span.
// Every call returns within the busy timeout when another program holds the file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/history/changed_days.h"
#include "core/history/history_row.h"
#include "core/history/minute_day_table.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bremora {

inline constexpr std::string_view kHistoryFileName = "bremora-history.sqlite";
inline constexpr std::string_view kHistorySetAsideName = "bremora-history.sqlite.bad";
// How long a call waits for another program's lock: short, as the event loop waits too.
inline constexpr int kHistoryBusyTimeoutMs = 20;

// What the history views draw of a minute.
struct MinuteFigures {
    std::int64_t localMinute = 0;
    std::int16_t packets = 0;
    std::int16_t busyHundredthsPercent = 0;
};

class HistoryDatabase;
class StationDayTable;

struct HistoryOpened {
    std::unique_ptr<HistoryDatabase> database;  // null when no history can be kept
    // For the status line and the error log when the file was set aside or unusable.
    std::string message;
};

// Opens or creates the file. One that is not SQLite or fails its check is renamed to
// the set-aside name (its journal with it) and a new one started.
HistoryOpened openHistoryDatabase(const std::filesystem::path& file,
                                  int busyTimeoutMs = kHistoryBusyTimeoutMs);

class HistoryDatabase {
  public:
    enum class Write { Written, Busy, Failed };
    struct WriteResult {
        Write status = Write::Written;
        std::string error;  // SQLite's own words when not written
        int added = 0;      // rows that were new
    };

    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;

    // All rows in one transaction; a row for a minute already there replaces it, or with
    // `keepExisting` is skipped. Nothing is written unless all are.
    WriteResult write(std::span<const HistoryRow> rows, bool keepExisting = false);

    // Deletes at most `limit` rows of local minutes before `localMinuteBound`; the rows
    // deleted, or -1 when the file refused.
    int deleteBefore(std::int64_t localMinuteBound, int limit);

    // Each minute of local minutes first <= m < end to `take`, in time order, without
    // holding them all.
    void forEachFigure(std::int64_t firstLocalMinute, std::int64_t endLocalMinute,
                       const std::function<void(const MinuteFigures&)>& take);
    // The same minutes gathered.
    std::vector<MinuteFigures> figures(std::int64_t firstLocalMinute, std::int64_t endLocalMinute);
    std::vector<HistoryRow> rows(std::int64_t firstLocalMinute, std::int64_t endLocalMinute);
    std::int64_t rowCount();

    // Each local day first <= d < end that holds minutes, summed, to `take` in day order.
    // False, with nothing taken, when days another program changed could not be summed
    // (the file locked): the minutes themselves are then to be read.
    bool forEachDay(std::int64_t firstDay, std::int64_t endDay,
                    const std::function<void(const DayFigures&)>& take);
    // The days whose minutes this program wrote or deleted, or summed after another
    // program did, numbered: a view asks for those changed since it read.
    const ChangedDays& changedDays() const { return changedDays_; }

    // The Channel Stations figures kept per day, in the same file.
    StationDayTable& stationDays() { return *stationDays_; }

  private:
    friend HistoryOpened openHistoryDatabase(const std::filesystem::path&, int);
    explicit HistoryDatabase(sqlite3* db);
    struct Statements;

    // Sums the days the transaction marked due; SQLite's result code.
    int sumDueDays();

    sqlite3* db_;
    std::unique_ptr<Statements> statements_;
    std::unique_ptr<StationDayTable> stationDays_;
    std::unique_ptr<MinuteDayTable> minuteDays_;
    ChangedDays changedDays_;
    std::vector<std::int64_t> summedDays_;
};

}  // namespace bremora
