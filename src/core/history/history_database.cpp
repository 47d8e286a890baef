/*
 * Owns one SQLite connection to the history file and the statements prepared on it. Opening checks
 * the file, sets a damaged one aside and starts a new one, switches to WAL, applies the numbered
 * layout steps and prepares the minute statements. It refuses the file when a needed statement or
 * table object is unusable. Writes and deletes run in BEGIN IMMEDIATE transactions that also sum
 * the local days marked due. Only after COMMIT are those days noted in changedDays_ for views.
 * Range reads widen the UTC key by the largest zone offset so that the index bounds the search,
 * while local_minute decides which rows belong.
 */
#include "core/history/history_database.h"

#include <sqlite3.h>

#include <system_error>

#include "core/history/history_schema.h"
#include "core/history/sqlite_statement.h"
#include "core/history/station_day_table.h"

namespace bremora {

namespace {

namespace fs = std::filesystem;

// A row's UTC start lies within this of its local start, whatever the zone.
constexpr std::int64_t kMaxZoneOffsetSeconds = 15 * 60 * 60;

using sqlite::execute;
using sqlite::prepare;
using sqlite::Statement;

// The single whole number that `sql` gives; -1, with `code` set, when it failed.
std::int64_t queryNumber(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    // A failed prepare leaves the statement null, and finalizing null does nothing, so the single
    // finalize below covers every path.
    code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::int64_t value = -1;
    if (code == SQLITE_OK) {
        // A query that returns no row leaves code at SQLITE_DONE and the value at -1, which
        // callers treat as a failure.
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return value;
}

bool isDamage(int code) {
    // Extended codes are switched on, so masking to the low byte turns subtypes such as
    // SQLITE_CORRUPT_VTAB back into their primary code.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

enum class Check { Sound, Damaged, Unknown };

// The file's own quick check: every page and record readable and well formed.
Check checkFile(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    Check result = Check::Unknown;
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        // Only a first row reading exactly "ok" counts as sound. Any other first row lists
        // problems.
        if (code == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            result =
                text != nullptr && std::string_view(reinterpret_cast<const char*>(text)) == "ok"
                    ? Check::Sound
                    : Check::Damaged;
        }
    }
    sqlite3_finalize(statement);
    // A prepare or step that failed for another reason, such as a lock, stays Unknown, so the file
    // is not set aside for that.
    if (isDamage(code))
        result = Check::Damaged;
    return result;
}

sqlite3* openFile(const fs::path& file, int busyTimeoutMs) {
    sqlite3* db = nullptr;
    // One thread uses a connection: no lock around every call, which a year's read of
    // half a million rows would feel.
    constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, kFlags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, and that handle must still be
        // closed.
        sqlite3_close(db);
        return nullptr;
    }
    // Every later call waits at most busyTimeoutMs for another program's lock and then returns a
    // busy code.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // Extended codes let sqlite::isBusy and isDamage see the subtype of each failure.
    sqlite3_extended_result_codes(db, 1);
    return db;
}

// The file and its journal under the set-aside name, replacing an earlier one.
std::string setAside(const fs::path& file) {
    const fs::path aside = file.parent_path() / kHistorySetAsideName;
    std::error_code error;
    fs::rename(file, aside, error);
    // When the rename fails nothing else is touched, and the error text goes back to the caller.
    if (error)
        return error.message();
    std::error_code ignored;
    // The -shm files only index the journal and are removed for both names. The -wal holds
    // committed pages, so it moves with the file after any older set-aside journal is gone.
    fs::remove(file.string() + "-shm", ignored);
    fs::remove(aside.string() + "-shm", ignored);
    fs::remove(aside.string() + "-wal", ignored);
    if (fs::exists(file.string() + "-wal", ignored))
        fs::rename(file.string() + "-wal", aside.string() + "-wal", ignored);
    return "";
}

// Brings the file up to the current layout in one transaction. "" when done.
std::string migrate(sqlite3* db) {
    int code = SQLITE_OK;
    // user_version counts the steps already applied. A file at version 2 runs steps[2] onward, and
    // a fresh file at 0 runs them all.
    const std::int64_t version = queryNumber(db, "PRAGMA user_version", code);
    if (code != SQLITE_OK)
        return sqlite3_errstr(code);
    const auto steps = historyMigrations();
    if (version > static_cast<std::int64_t>(steps.size()))
        return "it was written by a newer Bremora";
    if (version == static_cast<std::int64_t>(steps.size()))
        return "";
    // IMMEDIATE takes the write lock at once, so no other writer can come between the steps.
    code = execute(db, "BEGIN IMMEDIATE");
    if (code != SQLITE_OK)
        return sqlite3_errstr(code);
    for (std::size_t step = static_cast<std::size_t>(version); step < steps.size(); ++step) {
        code = execute(db, steps[step]);
        if (code != SQLITE_OK)
            break;
    }
    if (code == SQLITE_OK) {
        // The version is stamped in the same transaction. A failed step therefore leaves the old
        // version, and the next open tries again.
        const std::string stamp =
            "PRAGMA user_version = " + std::to_string(steps.size()) +
            "; PRAGMA application_id = " + std::to_string(kHistoryApplicationId);
        code = execute(db, stamp.c_str());
    }
    if (code == SQLITE_OK)
        code = execute(db, "COMMIT");
    if (code != SQLITE_OK) {
        // The message is read before ROLLBACK, which would replace it.
        const std::string error = sqlite3_errmsg(db);
        execute(db, "ROLLBACK");
        return error;
    }
    return "";
}

}  // namespace

// Prepared once for each connection and finalized before that connection is closed.
struct HistoryDatabase::Statements {
    Statement replace;
    Statement insertNew;
    Statement deleteBefore;
    Statement figures;
    Statement rows;
};

HistoryOpened openHistoryDatabase(const fs::path& file, int busyTimeoutMs) {
    HistoryOpened opened;
    const std::string name(kHistoryFileName);
    sqlite3* db = openFile(file, busyTimeoutMs);
    if (db == nullptr) {
        opened.message = "History not kept: cannot open " + name;
        return opened;
    }
    // Unknown, meaning the check could not run, keeps the file as it is.
    if (checkFile(db) == Check::Damaged) {
        sqlite3_close(db);
        const std::string error = setAside(file);
        if (!error.empty()) {
            opened.message = "History not kept: " + name + " is damaged (" + error + ")";
            return opened;
        }
        opened.message = "History file " + name + " was damaged; set aside as " +
                         std::string(kHistorySetAsideName) + ", a new one started";
        // Reopening the same path creates an empty file, which the migration below lays out from
        // version 0.
        db = openFile(file, busyTimeoutMs);
        if (db == nullptr) {
            opened.message += ", but it cannot be opened";
            return opened;
        }
    }
    // WAL: readers (a dashboard, the sqlite3 shell) never block the minute's write, and
    // a commit needs no sync of its own.
    execute(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    std::string error = migrate(db);
    // Runs only when the migration succeeded.
    if (error.empty())
        error = addMinuteDays(db);
    if (!error.empty()) {
        sqlite3_close(db);
        opened.message = "History not kept: " + name + ": " + error;
        return opened;
    }
    // A failed prepare leaves a null statement, which is tested below. When the file is refused,
    // the unique_ptr's destructor closes the connection.
    auto database = std::unique_ptr<HistoryDatabase>(new HistoryDatabase(db));
    if (!database->statements_->replace || !database->statements_->figures ||
        !database->stationDays_->usable() || !database->minuteDays_->usable()) {
        opened.message = "History not kept: " + name + " has an unknown layout";
        return opened;
    }
    opened.database = std::move(database);
    return opened;
}

HistoryDatabase::HistoryDatabase(sqlite3* db)
    : db_(db), statements_(std::make_unique<Statements>()) {
    // One column list serves both inserts. write() binds the six fixed fields first, then one hop
    // column for each bucket, then the three split shares, in this order.
    constexpr const char* kColumns =
        " INTO minute_rows (minute_start, local_minute, packets, top_user, top_total, "
        "busy_hundredths, hop_0, hop_1, hop_2, hop_3, hop_4, hop_5, hop_6, hop_7, hop_8, "
        "direct_hundredths, digipeated_hundredths, duplicate_hundredths) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    statements_->replace = prepare(db_, (std::string("INSERT OR REPLACE") + kColumns).c_str());
    statements_->insertNew = prepare(db_, (std::string("INSERT OR IGNORE") + kColumns).c_str());
    // The key range bounds the search; the local minute decides.
    statements_->deleteBefore = prepare(
        db_,
        "DELETE FROM minute_rows WHERE minute_start IN (SELECT minute_start FROM minute_rows "
        "WHERE minute_start < ?1 AND local_minute < ?2 ORDER BY minute_start LIMIT ?3)");
    constexpr const char* kRange =
        " FROM minute_rows WHERE minute_start >= ?1 AND minute_start < ?2 AND local_minute >= ?3 "
        "AND local_minute < ?4 ORDER BY minute_start";
    statements_->figures = prepare(
        db_, (std::string("SELECT local_minute, packets, busy_hundredths") + kRange).c_str());
    statements_->rows = prepare(
        db_, (std::string("SELECT minute_start, local_minute, packets, top_user, top_total, "
                          "busy_hundredths, hop_0, hop_1, hop_2, hop_3, hop_4, hop_5, hop_6, "
                          "hop_7, hop_8, direct_hundredths, digipeated_hundredths, "
                          "duplicate_hundredths") +
              kRange)
                 .c_str());
    stationDays_ = std::make_unique<StationDayTable>(db_);
    minuteDays_ = std::make_unique<MinuteDayTable>(db_);
}

HistoryDatabase::~HistoryDatabase() {
    // Statements and table objects are released before sqlite3_close, which does not close a
    // connection that still has unfinalized statements.
    statements_.reset();
    stationDays_.reset();
    minuteDays_.reset();
    sqlite3_close(db_);
}

HistoryDatabase::WriteResult HistoryDatabase::write(std::span<const HistoryRow> rows,
                                                    bool keepExisting) {
    WriteResult result;
    // Every failure rolls back the open transaction and reports no rows added, keeping the
    // all-or-nothing rule. A busy code is kept apart from other failures.
    const auto fail = [&](int code) {
        result.status = sqlite::isBusy(code) ? Write::Busy : Write::Failed;
        result.error = sqlite3_errmsg(db_);
        result.added = 0;
        sqlite::rollBackOpen(db_);
        return result;
    };
    int code = execute(db_, "BEGIN IMMEDIATE");
    if (code != SQLITE_OK)
        return fail(code);
    sqlite3_stmt* insert = (keepExisting ? statements_->insertNew : statements_->replace).get();
    for (const HistoryRow& row : rows) {
        // Clears any step left over from the previous row or call before new values are bound.
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, row.minuteStart);
        sqlite3_bind_int64(insert, 2, row.localMinute);
        sqlite3_bind_int(insert, 3, row.packets);
        sqlite3_bind_text(insert, 4, row.topUser.data(), static_cast<int>(row.topUser.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(insert, 5, row.topTotal);
        sqlite3_bind_int(insert, 6, row.busyHundredthsPercent);
        for (std::size_t bucket = 0; bucket < kHopBuckets; ++bucket)
            sqlite3_bind_int(insert, 7 + static_cast<int>(bucket), row.hopReliability[bucket]);
        for (std::size_t c = 0; c < kAirtimeClasses; ++c)
            sqlite3_bind_int(insert, 7 + static_cast<int>(kHopBuckets + c),
                             row.busySplitHundredths[c]);
        code = sqlite3_step(insert);
        sqlite3_reset(insert);
        if (code != SQLITE_DONE)
            return fail(code);
        // With keepExisting, a minute that already exists is ignored and adds 0 here.
        result.added += sqlite3_changes(db_);
    }
    // The days are summed inside the same transaction, so the sums commit or roll back together
    // with their minutes.
    if (code = sumDueDays(); code != SQLITE_OK)
        return fail(code);
    code = execute(db_, "COMMIT");
    if (code != SQLITE_OK)
        return fail(code);
    // Days are noted only after COMMIT, so a write that rolled back reports no change to any view.
    for (const std::int64_t day : summedDays_)
        changedDays_.note(day);
    return result;
}

int HistoryDatabase::sumDueDays() {
    // summedDays_ is handed to the table, and callers note those days only once their own COMMIT
    // has succeeded.
    return minuteDays_->sumDueDays(summedDays_);
}

int HistoryDatabase::deleteBefore(std::int64_t localMinuteBound, int limit) {
    // One transaction, so that the days' sums go with their minutes.
    if (execute(db_, "BEGIN IMMEDIATE") != SQLITE_OK)
        return -1;
    sqlite3_stmt* statement = statements_->deleteBefore.get();
    sqlite3_reset(statement);
    // For a bound of 1000 the key bound is 60000 + 54000 = 114000 seconds. Every earlier local
    // minute has a UTC start below that, whatever the zone.
    sqlite3_bind_int64(statement, 1, localMinuteBound * 60 + kMaxZoneOffsetSeconds);
    sqlite3_bind_int64(statement, 2, localMinuteBound);
    sqlite3_bind_int(statement, 3, limit);
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    // Read straight after the delete, before sumDueDays runs statements of its own.
    const int deleted = sqlite3_changes(db_);
    if (code != SQLITE_DONE || sumDueDays() != SQLITE_OK || execute(db_, "COMMIT") != SQLITE_OK) {
        sqlite::rollBackOpen(db_);
        return -1;
    }
    for (const std::int64_t day : summedDays_)
        changedDays_.note(day);
    return deleted;
}

bool HistoryDatabase::forEachDay(std::int64_t firstDay, std::int64_t endDay,
                                 const std::function<void(const DayFigures&)>& take) {
    // When no day is due, the stored sums are read as they stand, without taking the write lock.
    if (minuteDays_->anyDue()) {
        // Minutes another program wrote: their days are summed before they are read.
        if (execute(db_, "BEGIN IMMEDIATE") != SQLITE_OK || sumDueDays() != SQLITE_OK ||
            execute(db_, "COMMIT") != SQLITE_OK) {
            sqlite::rollBackOpen(db_);
            return false;
        }
        for (const std::int64_t day : summedDays_)
            changedDays_.note(day);
    }
    minuteDays_->forEach(firstDay, endDay, take);
    return true;
}

namespace {

void bindRange(sqlite3_stmt* statement, std::int64_t first, std::int64_t end) {
    sqlite3_reset(statement);
    // For first 1000 and end 1060 the keys searched are 6000 to 117600 seconds, while local_minute
    // then keeps exactly 1000 to 1059.
    sqlite3_bind_int64(statement, 1, first * 60 - kMaxZoneOffsetSeconds);
    sqlite3_bind_int64(statement, 2, end * 60 + kMaxZoneOffsetSeconds);
    sqlite3_bind_int64(statement, 3, first);
    sqlite3_bind_int64(statement, 4, end);
}

std::int16_t column16(sqlite3_stmt* statement, int column) {
    return static_cast<std::int16_t>(sqlite3_column_int(statement, column));
}

}  // namespace

void HistoryDatabase::forEachFigure(std::int64_t firstLocalMinute, std::int64_t endLocalMinute,
                                    const std::function<void(const MinuteFigures&)>& take) {
    sqlite3_stmt* statement = statements_->figures.get();
    bindRange(statement, firstLocalMinute, endLocalMinute);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        take({sqlite3_column_int64(statement, 0), column16(statement, 1), column16(statement, 2)});
    }
    // The reset ends the read, so the statement holds no read lock between calls.
    sqlite3_reset(statement);
}

std::vector<MinuteFigures> HistoryDatabase::figures(std::int64_t firstLocalMinute,
                                                    std::int64_t endLocalMinute) {
    std::vector<MinuteFigures> figures;
    forEachFigure(firstLocalMinute, endLocalMinute,
                  [&figures](const MinuteFigures& minute) { figures.push_back(minute); });
    return figures;
}

std::vector<HistoryRow> HistoryDatabase::rows(std::int64_t firstLocalMinute,
                                              std::int64_t endLocalMinute) {
    std::vector<HistoryRow> rows;
    sqlite3_stmt* statement = statements_->rows.get();
    bindRange(statement, firstLocalMinute, endLocalMinute);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        HistoryRow& row = rows.emplace_back();
        row.minuteStart = sqlite3_column_int64(statement, 0);
        row.localMinute = sqlite3_column_int64(statement, 1);
        row.packets = column16(statement, 2);
        // A NULL top_user leaves the string empty. The length comes from sqlite3_column_bytes,
        // called after sqlite3_column_text, as SQLite's conversion rules require.
        if (const auto* text = sqlite3_column_text(statement, 3))
            row.topUser.assign(reinterpret_cast<const char*>(text),
                               static_cast<std::size_t>(sqlite3_column_bytes(statement, 3)));
        row.topTotal = column16(statement, 4);
        row.busyHundredthsPercent = column16(statement, 5);
        for (std::size_t bucket = 0; bucket < kHopBuckets; ++bucket)
            row.hopReliability[bucket] = column16(statement, 6 + static_cast<int>(bucket));
        // Result columns count from 0, so the split sits one index below where write() bound it.
        for (std::size_t c = 0; c < kAirtimeClasses; ++c)
            row.busySplitHundredths[c] = column16(statement, 6 + static_cast<int>(kHopBuckets + c));
    }
    sqlite3_reset(statement);
    return rows;
}

std::int64_t HistoryDatabase::rowCount() {
    int code = SQLITE_OK;
    // Gives -1 when the count cannot be read, as queryNumber does.
    return queryNumber(db_, "SELECT count(*) FROM minute_rows", code);
}

}  // namespace bremora
