#pragma once
// The program's optional modules: parts that bring large libraries with them (Qt's HTTP
// server, the serial port), built as shared objects of their own and opened the first
// time a station uses them, so that a station that never does neither maps nor
// initialises those libraries. A module lies in lib/bremora beside the program (the
// build folder) or in ../lib/bremora from it (the installed program, and the tests in
// the build folder's tests/).
#include <QFunctionPointer>
#include <string>

namespace bremora::gui {

struct ModuleFunction {
    // Null when the module or the function could not be found; then `error` says why,
    // e.g. "libbremora_serial.so not found beside the program".
    QFunctionPointer function = nullptr;
    std::string error;
};

// The function `symbol` of the module `name` ("bremora_serial"), the module opened on
// the first call and kept open for the rest of the run.
ModuleFunction moduleFunction(const char* name, const char* symbol);

}  // namespace bremora::gui
