#pragma once
// The Channel Stations table as CSV for spreadsheets, "BremoraStations-" + d-mmm-yyyy +
// ".csv" beside the day's CSV: a header row and one row per station, sorted by airtime.
#include <filesystem>
#include <string>

#include "core/channel/station_rows.h"
#include "core/report/date_time_texts.h"
#include "core/util/date_time.h"

namespace bremora {

inline constexpr const char* kStationsCsvError = "Error exporting channel stations as CSV";

// "BremoraStations-5-Dec-2023.csv": the date as the day's CSV names it.
std::string stationsCsvFileName(const DateTime& day, const DateTimeTexts& texts);

// Writes rows.csvText() to `file`, replacing it. "" on success, else kStationsCsvError.
std::string writeStationsCsvFile(const std::filesystem::path& file, const StationRows& rows);

}  // namespace bremora
