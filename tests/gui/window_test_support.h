#pragma once
// A main window on a private program folder, kept off any real packet engine and any
// real Wine prefix, whose message boxes are recorded instead of shown.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QEvent>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gui/windows/main_window.h"

namespace bremora::gui::testing {

namespace fs = std::filesystem;

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("bremora-gui-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
        writeIni("CALLSIGN=N0CALL\r\nCOMMS=NONE\r\n");
    }
    void TearDown() override {
        window.reset();
        unsetenv("WINEPREFIX");
        fs::remove_all(folder);
    }

    fs::path ini() const { return folder / "bremora.ini"; }
    void writeIni(const std::string& text) const { std::ofstream(ini(), std::ios::binary) << text; }
    std::string readIni() const {
        std::ifstream in(ini(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    MainWindow& startWindow() {
        MainWindow::Options options;
        options.trayAvailable = [] { return false; };
        options.showMessage = [this](QWidget*, const std::string& text) {
            messages.push_back(text);
        };
        window = std::make_unique<MainWindow>(folder, options);
        window->startUp();
        return *window;
    }

    // Windows closed with "delete on close" go once the event loop has run.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    fs::path folder;
    std::vector<std::string> messages;
    std::unique_ptr<MainWindow> window;
};

}  // namespace bremora::gui::testing
