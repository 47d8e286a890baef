#pragma once

namespace bremora::gui {

// Whether the command line asks for the station without a window ("--headless").
bool headlessRequested(int argc, char** argv);

// Runs the headless station until SIGTERM, SIGINT or SIGHUP; returns the exit code.
int runHeadless(int argc, char** argv);

}  // namespace bremora::gui
