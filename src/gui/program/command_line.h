#pragma once
// The command line, read before any application object exists: "--help" and "--version"
// print and end the program, "--import-csv FILE..." loads day CSV files into the history,
// "--headless" runs the station without a window, and without
// a display the program says so instead of letting Qt abort.
#include <ostream>

namespace bremora::gui {

struct StartChoice {
    enum class Mode { Window, Headless, ImportCsv, Exit } mode = Mode::Window;
    int exitCode = 0;  // for Exit
};

// Qt's own options (-platform, -style, ...) are left to the application object.
StartChoice readCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace bremora::gui
