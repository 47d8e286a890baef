/*
 * Decides how the program starts from argv before any application object exists. It parses the
 * options with QCommandLineParser and then either prints help or the version and asks to exit, or
 * picks the CSV import, the headless station or the window. Options are checked in that order, so
 * "--import-csv --headless" imports. The window is chosen only after displayAvailable, given the
 * environment and the raw arguments, finds a display.
 */
#include "gui/program/command_line.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/app/display_check.h"

namespace bremora::gui {

StartChoice readCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err) {
    QStringList arguments;
    std::vector<std::string> plain;
    // Both copies keep argv's order; the Qt list feeds the parser and the plain one feeds the
    // display check.
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
        plain.emplace_back(argv[i]);
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Bremora, a channel-load monitor for APRS networks. It takes the packets heard by "
        "direwolf or AGW Packet Engine and is set up in its Setup window or in bremora.ini."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption headless(
        QStringLiteral("headless"),
        QStringLiteral("Run as a station without a screen, logging to standard error."));
    parser.addOption(headless);
    const QCommandLineOption importCsv(
        QStringLiteral("import-csv"),
        QStringLiteral("Load the day CSV files named after it (BremoraDay-*.csv) into the "
                       "history, skipping minutes already there, and end."));
    parser.addOption(importCsv);
    // Unknown options are Qt's own (-platform, -style, ...), read later by the application.
    parser.parse(arguments);

    // Either help option prints the same text and ends with code 0.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // Without an application object the parser does not know the program's name.
        out << parser.helpText()
                   .replace(QStringLiteral("<executable_name>"), QStringLiteral("bremora"))
                   .toStdString();
        return {StartChoice::Mode::Exit, 0};
    }
    if (parser.isSet(version)) {
        out << "bremora " BREMORA_VERSION "\n";
        return {StartChoice::Mode::Exit, 0};
    }
    if (parser.isSet(importCsv))
        return {StartChoice::Mode::ImportCsv, 0};
    if (parser.isSet(headless))
        return {StartChoice::Mode::Headless, 0};
    // An unset variable reads as an empty string, so displayAvailable never receives null.
    const auto environment = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    };
    // Without a display the program prints kNoDisplayLine and ends with code 1, so no GUI
    // application is started.
    if (!displayAvailable(environment, plain)) {
        err << kNoDisplayLine << '\n';
        return {StartChoice::Mode::Exit, 1};
    }
    return {StartChoice::Mode::Window, 0};
}

}  // namespace bremora::gui
