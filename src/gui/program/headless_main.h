#pragma once

namespace bremora::gui {

// Runs the headless station until SIGTERM, SIGINT or SIGHUP; returns the exit code.
int runHeadless(int argc, char** argv);

}  // namespace bremora::gui
