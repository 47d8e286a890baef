/*
 * Runs the CSV import. It collects every argument after "--import-csv" as a file and resolves the
 * program folder next to the executable. Both go to importDayCsvFiles with a Qt-based local-to-UTC
 * conversion; the report is printed, and the exit code is 0 only when all files were read.
 */
#include "gui/program/import_csv_main.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstring>
#include <iostream>
#include <vector>

#include "core/config/program_folder.h"
#include "core/history/history_import.h"

namespace bremora::gui {

namespace {

constexpr const char* kOption = "--import-csv";

// The zone's rules for that date, summer time included.
std::int64_t localToUtc(const DateTime& local) {
    const QDateTime when(QDate(local.year, local.month, local.day),
                         QTime(local.hour, local.minute, local.second), Qt::LocalTime);
    return when.toSecsSinceEpoch();
}

}  // namespace

int runImportCsv(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<std::filesystem::path> files;
    bool after = false;
    // Arguments before the option are skipped, and a repeated option only keeps collecting.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kOption) == 0)
            after = true;
        else if (after)
            files.emplace_back(argv[i]);
    }
    if (files.empty()) {
        std::cerr << "bremora: " << kOption << " needs one or more BremoraDay-*.csv files\n";
        // Exit code 2 marks a usage error, distinct from 1 for files that could not be read.
        return 2;
    }
    const std::filesystem::path folder =
        resolveProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    const ImportResult result = importDayCsvFiles(folder, files, localeDateTimeTexts(), localToUtc);
    std::cout << result.report;
    return result.allRead ? 0 : 1;
}

}  // namespace bremora::gui
