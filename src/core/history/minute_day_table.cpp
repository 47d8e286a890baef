/*
 * Keeps one summary row per local day of the minute rows, so that month and year views need not
 * read each minute. addMinuteDays installs the summary tables and triggers once and fills them
 * from the minutes already stored. From then on, the triggers record in minute_days_due the day of
 * each inserted, updated or deleted minute. MinuteDayTable prepares its statements once on the
 * caller's handle. sumDueDays rebuilds each marked day inside the caller's write, anyDue tells a
 * reader whether days were left unsummed, and forEach reads the summaries for a range of days.
 */
#include "core/history/minute_day_table.h"

#include <sqlite3.h>

#include "core/history/sqlite_statement.h"

namespace bremora {

namespace {

using sqlite::execute;
using sqlite::prepare;
using sqlite::Statement;

// The local day of a row's local minute, rounded down also before 1970.
#define BREMORA_DAY_OF(minute) \
    "(CASE WHEN " minute " >= 0 THEN " minute " / 1440 ELSE -((1439 - " minute ") / 1440) END)"

// An update marks both the old and the new day, since a changed local_minute moves a minute
// between days. The final INSERT sums the minutes already in the file by local day, keeping only
// rows whose UTC start lies within 15 hours (54000 s) of that day, as sumDay does.
constexpr const char* kLayout =
    "CREATE TABLE minute_days (\n"
    "    day INTEGER PRIMARY KEY,\n"
    "    minutes INTEGER NOT NULL,\n"
    "    packets INTEGER NOT NULL,\n"
    "    min_packets INTEGER NOT NULL,\n"
    "    max_packets INTEGER NOT NULL,\n"
    "    busy_hundredths INTEGER NOT NULL\n"
    ");\n"
    "CREATE TABLE minute_days_due (day INTEGER PRIMARY KEY) WITHOUT ROWID;\n"
    "CREATE TRIGGER minute_rows_added AFTER INSERT ON minute_rows BEGIN\n"
    "    INSERT OR IGNORE INTO minute_days_due VALUES (" BREMORA_DAY_OF("NEW.local_minute") ");\n"
    "END;\n"
    "CREATE TRIGGER minute_rows_removed AFTER DELETE ON minute_rows BEGIN\n"
    "    INSERT OR IGNORE INTO minute_days_due VALUES (" BREMORA_DAY_OF("OLD.local_minute") ");\n"
    "END;\n"
    "CREATE TRIGGER minute_rows_changed AFTER UPDATE ON minute_rows BEGIN\n"
    "    INSERT OR IGNORE INTO minute_days_due VALUES (" BREMORA_DAY_OF("OLD.local_minute") ");\n"
    "    INSERT OR IGNORE INTO minute_days_due VALUES (" BREMORA_DAY_OF("NEW.local_minute") ");\n"
    "END;\n"
    "INSERT INTO minute_days\n"
    "    SELECT " BREMORA_DAY_OF("local_minute") ", count(*), sum(packets), min(packets),\n"
    "        max(packets), sum(busy_hundredths)\n"
    "    FROM minute_rows\n"
    "    WHERE minute_start >= " BREMORA_DAY_OF("local_minute") " * 86400 - 54000\n"
    "        AND minute_start < (" BREMORA_DAY_OF("local_minute") " + 1) * 86400 + 54000\n"
    "    GROUP BY 1;\n";

#undef BREMORA_DAY_OF

}  // namespace

// The six statements, prepared once; any that failed to prepare is null, which usable() checks.
struct MinuteDayTable::Statements {
    Statement due;
    Statement anyDue;
    Statement removeDay;
    Statement sumDay;
    Statement clearDue;
    Statement read;
};

std::string addMinuteDays(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(
        db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'minute_days'", -1,
        &statement, nullptr);
    bool present = false;
    if (code == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        present = sqlite3_column_int(statement, 0) > 0;
    sqlite3_finalize(statement);
    if (code != SQLITE_OK)
        return sqlite3_errmsg(db);
    if (present)
        return "";
    // IMMEDIATE takes the write lock at once, so the tables, the triggers and the first sums
    // appear together or not at all.
    code = execute(db, "BEGIN IMMEDIATE");
    if (code == SQLITE_OK)
        code = execute(db, kLayout);
    if (code == SQLITE_OK)
        code = execute(db, "COMMIT");
    if (code != SQLITE_OK) {
        // Copied before the rollback, which would replace SQLite's last message.
        const std::string error = sqlite3_errmsg(db);
        sqlite::rollBackOpen(db);
        return error;
    }
    return "";
}

MinuteDayTable::MinuteDayTable(sqlite3* db) : db_(db), statements_(std::make_unique<Statements>()) {
    statements_->due = prepare(db_, "SELECT day FROM minute_days_due ORDER BY day");
    statements_->anyDue = prepare(db_, "SELECT EXISTS (SELECT 1 FROM minute_days_due)");
    statements_->removeDay = prepare(db_, "DELETE FROM minute_days WHERE day = ?1");
    // A minute counts for its local day when its UTC start lies within 15 hours of it, as
    // every zone's does; the key range finds them.
    statements_->sumDay = prepare(
        db_,
        "INSERT INTO minute_days SELECT ?1, count(*), sum(packets), min(packets), max(packets), "
        "sum(busy_hundredths) FROM minute_rows WHERE minute_start >= ?1 * 86400 - 54000 AND "
        "minute_start < (?1 + 1) * 86400 + 54000 AND local_minute >= ?1 * 1440 AND "
        "local_minute < (?1 + 1) * 1440 HAVING count(*) > 0");
    statements_->clearDue = prepare(db_, "DELETE FROM minute_days_due");
    statements_->read = prepare(db_,
                                "SELECT day, minutes, packets, min_packets, max_packets, "
                                "busy_hundredths FROM minute_days WHERE day >= ?1 AND day < ?2 "
                                "ORDER BY day");
}

MinuteDayTable::~MinuteDayTable() = default;

bool MinuteDayTable::usable() const {
    return statements_->due && statements_->anyDue && statements_->removeDay &&
           statements_->sumDay && statements_->clearDue && statements_->read;
}

int MinuteDayTable::sumDueDays(std::vector<std::int64_t>& summed) {
    summed.clear();
    sqlite3_stmt* due = statements_->due.get();
    // The due days are all read and the statement reset before any day is rebuilt, so the reading
    // query is finished before the deletes and inserts run.
    sqlite3_reset(due);
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(due)) == SQLITE_ROW)
        summed.push_back(sqlite3_column_int64(due, 0));
    sqlite3_reset(due);
    if (code != SQLITE_DONE)
        return code;
    for (const std::int64_t day : summed) {
        // The old summary is deleted first, since day is the key and the insert would collide.
        // sumDay's HAVING count(*) > 0 drops the aggregate's single row for an empty day, so a day
        // whose minutes were all deleted ends with no row.
        for (sqlite3_stmt* statement : {statements_->removeDay.get(), statements_->sumDay.get()}) {
            sqlite3_bind_int64(statement, 1, day);
            code = sqlite3_step(statement);
            sqlite3_reset(statement);
            if (code != SQLITE_DONE)
                return code;
        }
    }
    // The marks are cleared only after every day is rebuilt; an earlier error returns before this
    // and leaves them set.
    code = sqlite3_step(statements_->clearDue.get());
    sqlite3_reset(statements_->clearDue.get());
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

bool MinuteDayTable::anyDue() {
    sqlite3_stmt* statement = statements_->anyDue.get();
    // EXISTS always yields one row, 0 or 1; a failed step counts as nothing due.
    const bool any = sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) != 0;
    sqlite3_reset(statement);
    return any;
}

void MinuteDayTable::forEach(std::int64_t firstDay, std::int64_t endDay,
                             const std::function<void(const DayFigures&)>& take) {
    sqlite3_stmt* statement = statements_->read.get();
    // Reset before binding in case an earlier read stopped midway, and reset again afterwards so
    // that the statement holds no read open between calls.
    sqlite3_reset(statement);
    sqlite3_bind_int64(statement, 1, firstDay);
    sqlite3_bind_int64(statement, 2, endDay);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        take({sqlite3_column_int64(statement, 0), sqlite3_column_int(statement, 1),
              sqlite3_column_int64(statement, 2), sqlite3_column_int(statement, 3),
              sqlite3_column_int(statement, 4), sqlite3_column_int64(statement, 5)});
    }
    sqlite3_reset(statement);
}

}  // namespace bremora
