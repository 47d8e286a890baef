#pragma once
// The history as day CSV text, and day CSV files read back into history rows: the
// History window's "Export CSV..." and "bremora --import-csv".
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/history/history_row.h"
#include "core/history/history_span.h"
#include "core/report/date_time_texts.h"

namespace bremora {

inline constexpr const char* kHistoryCsvError = "Error exporting history as CSV";

// The rows of `span` in the form of the day's CSV. A day's rows carry their time as
// "hh:mm", exactly as the day's own file; longer spans carry "yyyy-mm-dd hh:mm".
std::string historyCsvText(const HistorySpan& span, std::span<const HistoryRow> rows);

// "BremoraHistory-2026-12-07-Week.csv": where the span starts and how long it is.
std::string historyCsvFileName(const HistorySpan& span);

// The date in a day CSV's name, "BremoraDay-5-Dec-2023.csv", with the month named as
// `texts` names it or in English; nullopt for any other name.
std::optional<DateTime> dayCsvFileDate(std::string_view fileName, const DateTimeTexts& texts);

struct DayCsvRead {
    // Rows with their local minute set; the UTC start is the caller's to fill.
    std::vector<HistoryRow> rows;
    // Lines that are no minute row (blank lines and the header aside).
    int skippedLines = 0;
};

// The minute rows of a day CSV text: "hh:mm" times fall on `day` (none: skipped),
// "yyyy-mm-dd hh:mm" times stand alone. Rows of older files, without the busy share's
// split at the end, read with a split of 0. Any bytes are read without harm.
DayCsvRead readDayCsv(std::string_view text, std::optional<DateTime> day);

}  // namespace bremora
