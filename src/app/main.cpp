// Bremora start-up: read the command line, find the program folder, build the main
// window and run; with "--headless", the station without a window; with
// "--import-csv FILE...", day CSV files loaded into the history.
#include <QApplication>
#include <iostream>

#include "core/config/program_folder.h"
#include "gui/program/command_line.h"
#include "gui/program/headless_main.h"
#include "gui/program/import_csv_main.h"
#include "gui/program/program_folder_lock.h"
#include "gui/windows/main_window.h"
#include "gui/windows/message_box.h"

int main(int argc, char** argv) {
    using Mode = bremora::gui::StartChoice::Mode;
    const bremora::gui::StartChoice choice =
        bremora::gui::readCommandLine(argc, argv, std::cout, std::cerr);
    if (choice.mode == Mode::Exit)
        return choice.exitCode;
    if (choice.mode == Mode::ImportCsv)
        return bremora::gui::runImportCsv(argc, argv);
    if (choice.mode == Mode::Headless)
        return bremora::gui::runHeadless(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bremora"));
    QApplication::setApplicationVersion(QStringLiteral(BREMORA_VERSION));
    // The window may hide in the tray; only closing it or "E&xit" ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    const std::filesystem::path folder =
        bremora::resolveProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    bremora::gui::ProgramFolderLock lock;
    const auto refused = [](const std::string& text) {
        std::cerr << "Bremora: " << text << std::endl;
        bremora::gui::showMessageBox(nullptr, text);
    };
    if (!bremora::gui::takeProgramFolder(lock, folder, refused))
        return 1;
    bremora::gui::MainWindow window(folder);
    window.startUp();
    return QApplication::exec();
}
