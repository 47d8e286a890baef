#pragma once

namespace bremora::gui {

// Loads the day CSV files named after "--import-csv" into the history file of the
// program folder; returns the exit code (0 when every file was read).
int runImportCsv(int argc, char** argv);

}  // namespace bremora::gui
