#include "core/history/history_schema.h"

#include <array>

namespace bremora {

namespace {

// Version 1: one row per stored minute keyed by its UTC start, and the view `minutes`
// that gives the figures in the units users read them in. The local wall-clock minute
// is kept as a number (small on disk, quick to group by day) and shown as text.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE minute_rows (
    minute_start INTEGER PRIMARY KEY,
    local_minute INTEGER NOT NULL,
    packets INTEGER NOT NULL,
    top_user TEXT NOT NULL,
    top_total INTEGER NOT NULL,
    busy_hundredths INTEGER NOT NULL,
    hop_0 INTEGER NOT NULL, hop_1 INTEGER NOT NULL, hop_2 INTEGER NOT NULL,
    hop_3 INTEGER NOT NULL, hop_4 INTEGER NOT NULL, hop_5 INTEGER NOT NULL,
    hop_6 INTEGER NOT NULL, hop_7 INTEGER NOT NULL, hop_8 INTEGER NOT NULL
);
CREATE VIEW minutes AS SELECT
    minute_start,
    strftime('%Y-%m-%d %H:%M', local_minute * 60, 'unixepoch') AS local_time,
    packets,
    top_user,
    top_total,
    busy_hundredths / 100.0 AS busy_percent,
    busy_hundredths * 0.006 AS airtime_seconds,
    hop_0, hop_1, hop_2, hop_3, hop_4, hop_5, hop_6, hop_7, hop_8
FROM minute_rows;
)sql";

// Version 2: the busy share split by how the frames were heard. Rows of earlier minutes
// carry 0, as nothing was split then; the view gains the shares as percentages after
// the columns it had, so queries that list columns by position keep working.
constexpr const char* kVersion2 = R"sql(
ALTER TABLE minute_rows ADD COLUMN direct_hundredths INTEGER NOT NULL DEFAULT 0;
ALTER TABLE minute_rows ADD COLUMN digipeated_hundredths INTEGER NOT NULL DEFAULT 0;
ALTER TABLE minute_rows ADD COLUMN duplicate_hundredths INTEGER NOT NULL DEFAULT 0;
DROP VIEW minutes;
CREATE VIEW minutes AS SELECT
    minute_start,
    strftime('%Y-%m-%d %H:%M', local_minute * 60, 'unixepoch') AS local_time,
    packets,
    top_user,
    top_total,
    busy_hundredths / 100.0 AS busy_percent,
    busy_hundredths * 0.006 AS airtime_seconds,
    hop_0, hop_1, hop_2, hop_3, hop_4, hop_5, hop_6, hop_7, hop_8,
    direct_hundredths / 100.0 AS direct_percent,
    digipeated_hundredths / 100.0 AS digipeated_percent,
    duplicate_hundredths / 100.0 AS duplicate_percent
FROM minute_rows;
)sql";

// Version 3: who loaded the channel, kept per station and local day (days since
// 1970-01-01 on the wall clock) so that a day survives a restart and weeks and months
// can be summed; the day's airtime split, which includes frames of stations no longer
// listed, beside it. Times are local wall-clock seconds since 1970-01-01. The view
// `station_days` gives the figures as the Channel Stations table shows them.
constexpr const char* kVersion3 = R"sql(
CREATE TABLE station_day_rows (
    day INTEGER NOT NULL,
    callsign TEXT NOT NULL,
    frames INTEGER NOT NULL,
    digipeated INTEGER NOT NULL,
    duplicates INTEGER NOT NULL,
    direct_airtime REAL NOT NULL,
    digipeated_airtime REAL NOT NULL,
    duplicate_airtime REAL NOT NULL,
    first_heard INTEGER NOT NULL,
    last_heard INTEGER NOT NULL,
    last_own_frame INTEGER NOT NULL,
    median_interval REAL,
    intervals BLOB NOT NULL,
    path TEXT NOT NULL,
    path_heard_direct INTEGER NOT NULL,
    most_hops INTEGER NOT NULL,
    position_key INTEGER,
    moved INTEGER NOT NULL,
    advice TEXT NOT NULL,
    PRIMARY KEY (day, callsign)
) WITHOUT ROWID;
CREATE TABLE station_day_totals (
    day INTEGER PRIMARY KEY,
    direct_airtime REAL NOT NULL,
    digipeated_airtime REAL NOT NULL,
    duplicate_airtime REAL NOT NULL,
    dropped INTEGER NOT NULL
);
CREATE VIEW station_days AS SELECT
    strftime('%Y-%m-%d', r.day * 86400, 'unixepoch') AS local_date,
    r.callsign AS station,
    r.frames,
    r.digipeated,
    r.duplicates,
    r.direct_airtime + r.digipeated_airtime + r.duplicate_airtime AS airtime_seconds,
    round(100.0 * (r.direct_airtime + r.digipeated_airtime + r.duplicate_airtime) /
          nullif(t.direct_airtime + t.digipeated_airtime + t.duplicate_airtime, 0), 2)
        AS share_percent,
    time(r.first_heard, 'unixepoch') AS first_heard,
    time(r.last_heard, 'unixepoch') AS last_heard,
    r.median_interval AS median_interval_seconds,
    r.path,
    r.most_hops,
    r.advice,
    r.day
FROM station_day_rows AS r LEFT JOIN station_day_totals AS t ON t.day = r.day;
)sql";

constexpr std::array<const char*, 3> kMigrations = {kVersion1, kVersion2, kVersion3};

}  // namespace

std::span<const char* const> historyMigrations() {
    return kMigrations;
}

int historySchemaVersion() {
    return static_cast<int>(kMigrations.size());
}

}  // namespace bremora
