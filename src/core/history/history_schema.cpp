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

constexpr std::array<const char*, 2> kMigrations = {kVersion1, kVersion2};

}  // namespace

std::span<const char* const> historyMigrations() {
    return kMigrations;
}

int historySchemaVersion() {
    return static_cast<int>(kMigrations.size());
}

}  // namespace bremora
