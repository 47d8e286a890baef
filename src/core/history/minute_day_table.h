#pragma once
// Each local day's stored minutes summed (table `minute_days`), so that a month or a
// year is read as a row per day rather than as every minute. Triggers on `minute_rows`
// mark the day of every minute added, changed or deleted as due (table
// `minute_days_due`), whoever writes the file; the program sums the due days within its
// own write, and before a read when another program left some.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace bremora {

// What the month and year views draw of a day.
struct DayFigures {
    std::int64_t localDay = 0;  // local wall-clock days since 1970-01-01
    int minutes = 0;            // stored minutes
    std::int64_t packets = 0;
    int minPackets = 0;  // the quietest and the busiest minute
    int maxPackets = 0;
    std::int64_t busyHundredthsSum = 0;
};

// Adds the tables and triggers to a file that lacks them, summing the minutes it holds,
// in one transaction. "" when done, else SQLite's words.
std::string addMinuteDays(sqlite3* db);

class MinuteDayTable {
  public:
    explicit MinuteDayTable(sqlite3* db);
    ~MinuteDayTable();
    MinuteDayTable(const MinuteDayTable&) = delete;
    MinuteDayTable& operator=(const MinuteDayTable&) = delete;

    bool usable() const;
    // Within the caller's transaction: sums every day marked due and clears the marks;
    // the days summed go to `summed`. SQLite's result code, SQLITE_OK when done.
    int sumDueDays(std::vector<std::int64_t>& summed);
    // Whether some day is marked due.
    bool anyDue();
    // The summed days first <= d < end, in day order.
    void forEach(std::int64_t firstDay, std::int64_t endDay,
                 const std::function<void(const DayFigures&)>& take);

  private:
    struct Statements;
    sqlite3* db_;
    std::unique_ptr<Statements> statements_;
};

}  // namespace bremora
