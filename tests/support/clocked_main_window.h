#pragma once
// The main window on a scratch program folder, its time from a fake clock that the test
// moves by hand, and no tray.
#include <fstream>
#include <memory>
#include <string>

#include "gui/windows/main_window.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"

namespace bremora::testing {

class ClockedMainWindowTest : public ProgramFolderTest {
  protected:
    explicit ClockedMainWindowTest(DateTime start) : clock(start) {}

    void TearDown() override {
        window.reset();
        ProgramFolderTest::TearDown();
    }

    // Writes `settings` as bremora.ini, then builds the window and starts it up.
    void startWindow(const std::string& settings) {
        std::ofstream(folder / "bremora.ini", std::ios::binary) << settings;
        gui::MainWindow::Options options;
        options.trayAvailable = [] { return false; };
        options.clock = &clock;
        window = std::make_unique<gui::MainWindow>(folder, options);
        window->startUp();
    }

    FakeClock clock;
    std::unique_ptr<gui::MainWindow> window;
};

}  // namespace bremora::testing
