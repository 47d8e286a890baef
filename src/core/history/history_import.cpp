/*
 * Loads day CSV files into the history file. It opens the file with a longer busy wait, reads each
 * given file whole and parses it as a day CSV dated by its file name. Each row's local minute is
 * converted to a UTC start through the caller's localToUtc before the rows are written. Each file
 * adds a report line, and a failure clears allRead but moves on to the next file. A history file
 * that cannot be opened ends the import with only the open message.
 */
#include "core/history/history_import.h"

#include <fstream>
#include <iterator>

#include "core/history/history_csv.h"
#include "core/history/history_database.h"

namespace bremora {

namespace {

// Longer than the running program's wait: nothing else waits on the import.
constexpr int kImportBusyTimeoutMs = 5000;
// Beyond any day's CSV; a larger file is not one.
constexpr std::uintmax_t kDayCsvLimit = 16 * 1024 * 1024;

}  // namespace

ImportResult importDayCsvFiles(const std::filesystem::path& programFolder,
                               std::span<const std::filesystem::path> files,
                               const DateTimeTexts& texts, const LocalToUtc& localToUtc) {
    ImportResult result;
    HistoryOpened opened =
        openHistoryDatabase(programFolder / kHistoryFileName, kImportBusyTimeoutMs);
    if (!opened.message.empty())
        result.report += opened.message + "\n";
    if (!opened.database) {
        result.allRead = false;
        return result;
    }
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        std::error_code error;
        // The size is checked before the whole file is read into memory; a size error or an
        // oversized file counts as unreadable.
        const auto size = std::filesystem::file_size(file, error);
        std::ifstream in(file, std::ios::binary);
        if (error || !in || size > kDayCsvLimit) {
            result.report += name + ": cannot be read\n";
            result.allRead = false;
            continue;
        }
        const std::string text(std::istreambuf_iterator<char>(in), {});
        DayCsvRead read = readDayCsv(text, dayCsvFileDate(name, texts));
        // A file with no parsed rows, whether from a wrong name or wrong content, is reported and
        // skipped.
        if (read.rows.empty()) {
            result.report += name +
                             ": no minutes found (a day CSV is named like "
                             "BremoraDay-5-Dec-2023.csv)\n";
            result.allRead = false;
            continue;
        }
        for (HistoryRow& row : read.rows)
            row.minuteStart = localToUtc(localDateTimeOf(row.localMinute));
        const HistoryDatabase::WriteResult written = opened.database->write(read.rows, true);
        if (written.status != HistoryDatabase::Write::Written) {
            result.report += name + ": not written (" + written.error + ")\n";
            result.allRead = false;
            continue;
        }
        // The line reports the minutes parsed and how many of them the write added as new.
        result.report += name + ": " + std::to_string(read.rows.size()) + " minutes, " +
                         std::to_string(written.added) + " new";
        if (read.skippedLines > 0)
            result.report += ", " + std::to_string(read.skippedLines) + " lines not understood";
        result.report += "\n";
    }
    return result;
}

}  // namespace bremora
