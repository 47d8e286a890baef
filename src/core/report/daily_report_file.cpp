/*
 * Names and writes the daily report file. The report is built first, then each line is written
 * with a CR LF ending; failing to open or to write gives kDailyReportError.
 */
#include "core/report/daily_report_file.h"

#include <fstream>

#include "core/report/minute_figures.h"

namespace bremora {

std::string dailyReportFileName(const DateTime& day, const DateTimeTexts& texts) {
    return "BremoraReport" + decimal(day.day) + "-" + texts.abbreviatedMonth(day.month) + "-" +
           decimal(day.year) + ".txt";
}

std::string writeDailyReportFile(const std::filesystem::path& folder, const MinuteStore& store,
                                 const DateTime& day, const DateTime& builtAt,
                                 const DateTimeTexts& texts, Report& report) {
    report.buildReport(store, builtAt, texts);
    // Binary mode keeps the CR LF exactly as written, and trunc replaces an older file of the same
    // name.
    std::ofstream file(folder / dailyReportFileName(day, texts),
                       std::ios::binary | std::ios::trunc);
    if (!file)
        return kDailyReportError;
    for (const std::string& line : report.lines()) {
        file.write(line.data(), static_cast<std::streamsize>(line.size()));
        file.write("\r\n", 2);
    }
    file.close();
    // The stream is checked after close, so a failed flush of buffered lines also counts as an
    // error.
    return file ? "" : kDailyReportError;
}

}  // namespace bremora
