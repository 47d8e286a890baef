/*
 * Stores and reads the per-station, per-day figures of the history SQLite file through statements
 * prepared once in the constructor and reused by resetting and rebinding them. write() puts the
 * dropped callsigns' deletions, the changed stations' rows and the day's totals into one BEGIN
 * IMMEDIATE transaction and rolls it back when any step fails. forEach() streams rows back as
 * ChannelStation values, read() and totals() build on the same range of days, and deleteBefore()
 * trims old days in bounded batches. Interval lists travel as a blob of 16-bit values, low byte
 * first, so both directions pack and unpack them byte by byte.
 */
#include "core/history/station_day_table.h"

#include <sqlite3.h>

#include <array>
#include <memory>

#include "core/channel/path_advice.h"
#include "core/history/sqlite_statement.h"

namespace bremora {

namespace {

using sqlite::execute;
using sqlite::prepare;
using sqlite::Statement;

// Runs a statement that gives no rows; SQLite's result code, SQLITE_DONE when done.
int run(sqlite3_stmt* statement) {
    // Steps once and then resets, so the same prepared statement can be bound and run again on the
    // next call; the result is the step's code, not the reset's.
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code;
}

void bindText(sqlite3_stmt* statement, int at, std::string_view text) {
    // With SQLITE_STATIC SQLite does not copy the text, so it must stay alive until the statement
    // has run; every caller here runs the statement before the bound text changes.
    sqlite3_bind_text(statement, at, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
    // A NULL column gives an empty view; the view points into the statement's row and lasts only
    // until its next step or reset, so callers assign it at once.
    const auto* text = sqlite3_column_text(statement, column);
    if (text == nullptr)
        return {};
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Shared by the upsert and the select, so the order fixes both bind and column positions: day is
// bind 1 and column 0, callsign bind 2 and column 1, and so on; changing the order means changing
// write() and forEach() together.
constexpr const char* kColumns =
    "callsign, frames, digipeated, duplicates, direct_airtime, digipeated_airtime, "
    "duplicate_airtime, first_heard, last_heard, last_own_frame, median_interval, intervals, "
    "path, path_heard_direct, most_hops, position_key, moved, advice";

}  // namespace

// One prepared statement per query, kept for the table's life.
struct StationDayTable::Statements {
    Statement upsert;
    Statement remove;
    Statement removeDay;
    Statement totals;
    Statement read;
    Statement sumTotals;
    Statement deleteRows;
    Statement deleteTotals;
    Statement count;
};

// usable() tests only upsert, read, totals, deleteRows and deleteTotals of the statements prepared
// here.
StationDayTable::StationDayTable(sqlite3* db)
    : db_(db), statements_(std::make_unique<Statements>()) {
    // Nineteen placeholders: the day, then the 18 columns of kColumns.
    statements_->upsert =
        prepare(db_, (std::string("INSERT OR REPLACE INTO station_day_rows (day, ") + kColumns +
                      ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                         .c_str());
    statements_->remove =
        prepare(db_, "DELETE FROM station_day_rows WHERE day = ?1 AND callsign = ?2");
    statements_->removeDay = prepare(db_, "DELETE FROM station_day_rows WHERE day = ?1");
    statements_->totals = prepare(
        db_,
        "INSERT OR REPLACE INTO station_day_totals (day, direct_airtime, digipeated_airtime, "
        "duplicate_airtime, dropped) VALUES (?, ?, ?, ?, ?)");
    // Ordered by callsign and then day, which gives forEach() its promise of each station's days
    // together and in order.
    statements_->read =
        prepare(db_, (std::string("SELECT day, ") + kColumns +
                      " FROM station_day_rows WHERE day >= ?1 AND day < ?2 ORDER BY callsign, day")
                         .c_str());
    // SQLite's total() gives 0.0 rather than NULL over no rows, so a span without kept totals
    // reads as zeros.
    statements_->sumTotals = prepare(
        db_,
        "SELECT total(direct_airtime), total(digipeated_airtime), total(duplicate_airtime), "
        "total(dropped) FROM station_day_totals WHERE day >= ?1 AND day < ?2");
    // The LIMITed subselect bounds each call, oldest days first: 2500 old rows with a limit of
    // 1000 take three calls, the last deleting 500.
    statements_->deleteRows =
        prepare(db_,
                "DELETE FROM station_day_rows WHERE (day, callsign) IN (SELECT day, callsign FROM "
                "station_day_rows WHERE day < ?1 ORDER BY day LIMIT ?2)");
    // A day's totals go only once no row of that day or earlier is left; with station_day_rows
    // empty the coalesce falls back to ?1. Rows kept from day 100 on and a cutoff of 105: totals
    // before 100 go, those of 100 to 104 wait for their rows.
    statements_->deleteTotals =
        prepare(db_,
                "DELETE FROM station_day_totals WHERE day < ?1 AND day < coalesce((SELECT min(day) "
                "FROM station_day_rows), ?1)");
    statements_->count = prepare(db_, "SELECT count(*) FROM station_day_rows WHERE day = ?1");
}

StationDayTable::~StationDayTable() = default;

bool StationDayTable::usable() const {
    return statements_->upsert && statements_->read && statements_->totals &&
           statements_->deleteRows && statements_->deleteTotals;
}

// fail() sorts a busy file apart from other failures, takes SQLite's message before rolling back,
// and leaves the open transaction undone so no half-written minute stays.
StationDayTable::WriteResult StationDayTable::write(std::int64_t day,
                                                    const ChannelStations& stations,
                                                    std::span<const std::uint16_t> changed,
                                                    bool replaceDay) {
    WriteResult result;
    const auto fail = [&](int code) {
        result.status = sqlite::isBusy(code) ? Write::Busy : Write::Failed;
        result.error = sqlite3_errmsg(db_);
        sqlite::rollBackOpen(db_);
        return result;
    };
    // IMMEDIATE takes the write lock at the start, so a busy file is met here before anything is
    // written.
    int code = execute(db_, "BEGIN IMMEDIATE");
    if (code != SQLITE_OK)
        return fail(code);

    // A replaced day loses all its rows first; otherwise only the callsigns dropped from the table
    // since last kept are deleted, one statement run each.
    if (replaceDay) {
        sqlite3_bind_int64(statements_->removeDay.get(), 1, day);
        if (code = run(statements_->removeDay.get()); code != SQLITE_DONE)
            return fail(code);
    } else {
        sqlite3_stmt* remove = statements_->remove.get();
        for (const auto& callsign : stations.droppedSinceKept()) {
            sqlite3_bind_int64(remove, 1, day);
            bindText(remove, 2, callsign.view());
            if (code = run(remove); code != SQLITE_DONE)
                return fail(code);
        }
    }

    sqlite3_stmt* upsert = statements_->upsert.get();
    // Both buffers are reused for every station; only the first 2 * count bytes of the blob are
    // bound, so leftovers of an earlier, longer list are never written.
    std::array<std::uint16_t, ChannelStation::kIntervals> intervals{};
    std::array<unsigned char, 2 * ChannelStation::kIntervals> blob{};
    std::string advice;
    for (const std::uint16_t index : changed) {
        const ChannelStation& s = stations.stations()[index];
        const std::size_t count = s.intervalsInOrder(intervals);
        for (std::size_t i = 0; i < count; ++i) {
            // Low byte first: an interval of 300 (0x012C) becomes the bytes 0x2C, 0x01.
            blob[2 * i] = static_cast<unsigned char>(intervals[i] & 0xff);
            blob[2 * i + 1] = static_cast<unsigned char>(intervals[i] >> 8);
        }
        const double median = s.medianIntervalSeconds();
        advice = pathAdvice({s.path.view(), median, s.positionKnown, s.moved});
        sqlite3_bind_int64(upsert, 1, day);
        bindText(upsert, 2, s.callsign.view());
        sqlite3_bind_int64(upsert, 3, s.frames);
        sqlite3_bind_int64(upsert, 4, s.digipeated);
        sqlite3_bind_int64(upsert, 5, s.duplicates);
        for (int c = 0; c < 3; ++c)
            sqlite3_bind_double(upsert, 6 + c, s.airtime[static_cast<std::size_t>(c)]);
        sqlite3_bind_int64(upsert, 9, s.firstHeard);
        sqlite3_bind_int64(upsert, 10, s.lastHeard);
        sqlite3_bind_int64(upsert, 11, s.lastOwnFrame);
        // A negative median stands for none and is stored as NULL.
        if (median < 0.0)
            sqlite3_bind_null(upsert, 12);
        else
            sqlite3_bind_double(upsert, 12, median);
        sqlite3_bind_blob(upsert, 13, blob.data(), static_cast<int>(2 * count), SQLITE_STATIC);
        bindText(upsert, 14, s.path.view());
        sqlite3_bind_int(upsert, 15, s.pathHeardDirect ? 1 : 0);
        sqlite3_bind_int(upsert, 16, s.maxHops);
        // The unsigned key goes in as a signed 64-bit value; forEach() casts it back, which
        // restores the same bits.
        if (s.positionKnown)
            sqlite3_bind_int64(upsert, 17, static_cast<sqlite3_int64>(s.positionKey));
        else
            sqlite3_bind_null(upsert, 17);
        sqlite3_bind_int(upsert, 18, s.moved ? 1 : 0);
        bindText(upsert, 19, advice);
        if (code = run(upsert); code != SQLITE_DONE)
            return fail(code);
    }

    // Written on every call, also with nothing changed, so the day's airtime split and drop count
    // follow the table at each minute.
    sqlite3_stmt* totals = statements_->totals.get();
    sqlite3_bind_int64(totals, 1, day);
    for (int c = 0; c < 3; ++c)
        sqlite3_bind_double(totals, 2 + c, stations.dayAirtime()[static_cast<std::size_t>(c)]);
    sqlite3_bind_int64(totals, 5, stations.droppedStations());
    if (code = run(totals); code != SQLITE_DONE)
        return fail(code);

    // A failed COMMIT also goes through fail(), rolling the transaction back.
    code = execute(db_, "COMMIT");
    if (code != SQLITE_OK)
        return fail(code);
    return result;
}

std::vector<StationDay> StationDayTable::read(std::int64_t firstDay, std::int64_t endDay) {
    std::vector<StationDay> days;
    // Holds every row of the span at once; forEach() lets a caller take them one at a time
    // instead.
    forEach(firstDay, endDay, [&days](const StationDay& day) { days.push_back(day); });
    return days;
}

void StationDayTable::forEach(std::int64_t firstDay, std::int64_t endDay,
                              const std::function<void(const StationDay&)>& take) {
    sqlite3_stmt* statement = statements_->read.get();
    // Reset before binding, as a bind fails on a statement left mid-step.
    sqlite3_reset(statement);
    sqlite3_bind_int64(statement, 1, firstDay);
    sqlite3_bind_int64(statement, 2, endDay);
    std::array<std::uint16_t, ChannelStation::kIntervals> intervals{};
    StationDay kept;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Cleared for each row so no field of the previous station carries over.
        kept = {};
        kept.day = sqlite3_column_int64(statement, 0);
        ChannelStation& s = kept.station;
        s.callsign.assign(columnText(statement, 1));
        s.frames = static_cast<std::uint32_t>(sqlite3_column_int64(statement, 2));
        s.digipeated = static_cast<std::uint32_t>(sqlite3_column_int64(statement, 3));
        s.duplicates = static_cast<std::uint32_t>(sqlite3_column_int64(statement, 4));
        for (int c = 0; c < 3; ++c)
            s.airtime[static_cast<std::size_t>(c)] = sqlite3_column_double(statement, 5 + c);
        s.firstHeard = sqlite3_column_int64(statement, 8);
        s.lastHeard = sqlite3_column_int64(statement, 9);
        s.lastOwnFrame = sqlite3_column_int64(statement, 10);
        // Column 11, the median, is for readers of the file: it follows from the intervals.
        const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(statement, 12));
        // Capped at the array's size so a longer blob cannot overrun it; an odd trailing byte is
        // ignored: 7 bytes give 3 intervals.
        const std::size_t count =
            std::min<std::size_t>(static_cast<std::size_t>(sqlite3_column_bytes(statement, 12)) / 2,
                                  ChannelStation::kIntervals);
        for (std::size_t i = 0; i < count; ++i)
            intervals[i] = static_cast<std::uint16_t>(blob[2 * i] | (blob[2 * i + 1] << 8));
        s.setIntervals(std::span<const std::uint16_t>(intervals.data(), count));
        s.path.assign(columnText(statement, 13));
        s.pathHeardDirect = sqlite3_column_int(statement, 14) != 0;
        s.maxHops = static_cast<std::int16_t>(sqlite3_column_int(statement, 15));
        // A NULL key marks an unknown position; column_int64 reads that NULL as 0.
        s.positionKnown = sqlite3_column_type(statement, 16) != SQLITE_NULL;
        s.positionKey = static_cast<std::uint64_t>(sqlite3_column_int64(statement, 16));
        s.moved = sqlite3_column_int(statement, 17) != 0;
        take(kept);
    }
    sqlite3_reset(statement);
}

StationDayTotals StationDayTable::totals(std::int64_t firstDay, std::int64_t endDay) {
    StationDayTotals totals;
    sqlite3_stmt* statement = statements_->sumTotals.get();
    sqlite3_reset(statement);
    sqlite3_bind_int64(statement, 1, firstDay);
    sqlite3_bind_int64(statement, 2, endDay);
    // An aggregate without GROUP BY gives one row even over no days.
    if (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < 3; ++c)
            totals.airtime[static_cast<std::size_t>(c)] = sqlite3_column_double(statement, c);
        totals.dropped = static_cast<std::uint32_t>(sqlite3_column_int64(statement, 3));
    }
    sqlite3_reset(statement);
    return totals;
}

// Old rows go first, then the totals of days that no longer have rows; sqlite3_changes is read
// before the totals statement runs, so the count is station rows only. Zero means nothing older is
// left; -1 means either step failed.
int StationDayTable::deleteBefore(std::int64_t day, int limit) {
    sqlite3_stmt* rows = statements_->deleteRows.get();
    sqlite3_bind_int64(rows, 1, day);
    sqlite3_bind_int(rows, 2, limit);
    if (run(rows) != SQLITE_DONE)
        return -1;
    const int deleted = sqlite3_changes(db_);
    sqlite3_stmt* totals = statements_->deleteTotals.get();
    sqlite3_bind_int64(totals, 1, day);
    if (run(totals) != SQLITE_DONE)
        return -1;
    return deleted;
}

std::int64_t StationDayTable::stationCount(std::int64_t day) {
    sqlite3_stmt* statement = statements_->count.get();
    sqlite3_reset(statement);
    sqlite3_bind_int64(statement, 1, day);
    const std::int64_t count =
        sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_reset(statement);
    return count;
}

}  // namespace bremora
