/*
 * Names and writes the Channel Stations CSV. The text comes from StationRows::csvText and is
 * written in binary mode in one write, replacing the file.
 */
#include "core/report/stations_csv.h"

#include <fstream>

#include "core/report/minute_figures.h"

namespace bremora {

std::string stationsCsvFileName(const DateTime& day, const DateTimeTexts& texts) {
    return "BremoraStations-" + decimal(day.day) + "-" + texts.abbreviatedMonth(day.month) + "-" +
           decimal(day.year) + ".csv";
}

std::string writeStationsCsvFile(const std::filesystem::path& file, const StationRows& rows) {
    const std::string text = rows.csvText();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return kStationsCsvError;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes, so a write that fails on flush shows in the state checked next.
    out.close();
    return out ? "" : kStationsCsvError;
}

}  // namespace bremora
