#pragma once

namespace bremora::gui {

class MainWindow;

// Names and descriptions of the main window's graphs, lamp, lists and buttons for screen
// readers; each graph's description gives the figures it shows when it is read.
void describeMainWindow(MainWindow& window);

}  // namespace bremora::gui
