// A settings file the program cannot use is reported in a message box and on standard
// error, where the status line's next text cannot cover it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <filesystem>
#include <fstream>

#include "gui/windows/main_window.h"

namespace bremora::gui {
namespace {

namespace fs = std::filesystem;

TEST(StartUpMessage, AnOversizedSettingsFileIsReportedInAMessageBoxAndOnStandardError) {
    const fs::path folder = fs::temp_directory_path() / "bremora-window-startup-message";
    fs::remove_all(folder);
    fs::create_directories(folder);
    setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
    std::ofstream(folder / "bremora.ini", std::ios::binary) << "COMMS=NONE\r\n"
                                                            << std::string(2 * 1024 * 1024, '<');

    ::testing::internal::CaptureStderr();
    auto window = std::make_unique<MainWindow>(folder);
    window->startUp();
    const std::string stderrText = ::testing::internal::GetCapturedStderr();

    const std::string message =
        "bremora.ini is larger than 1 MB and was not read; the program runs on its defaults";
    EXPECT_NE(stderrText.find(message), std::string::npos);
    auto* box = window->findChild<QMessageBox*>("messageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->text().toStdString(), message);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    // The program runs on its defaults and leaves the file alone.
    EXPECT_EQ(window->form().settings().COMMS, "AGW");
    EXPECT_EQ(fs::file_size(folder / "bremora.ini"), 12u + 2 * 1024 * 1024);

    window.reset();
    unsetenv("WINEPREFIX");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace bremora::gui
