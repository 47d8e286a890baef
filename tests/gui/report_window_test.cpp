/*
 * Tests the report window on its own and through the main window's File menu. On its own,
 * showReport appends lines and selects row 1. Search (Command3) moves to the next line holding the
 * search text and shows a "Not Found" box when there is none. Clipboard (Command2) copies every
 * line, and Close (Command1) deletes the window later. The menu test builds a main window in a
 * program folder with an ini file and a fake clock. It feeds one monitored line, closes the minute
 * with two timer ticks, and generates the report twice.
 */
#include "gui/windows/report_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gui/windows/main_window.h"
#include "support/fake_clock.h"
#include "support/program_folder_test.h"

namespace bremora::gui {
namespace {

namespace fs = std::filesystem;

// Seven lines. Rows 3 and 4 hold N0CALL and row 6 holds "End".
const std::vector<std::string> kLines = {"Bremora Report 11/12/2023 10:03:20",
                                         "----------------------------------",
                                         "",
                                         "--09:59 N0CALL-1   3         7",
                                         "--10:00 N0CALL-7   5         12",
                                         "",
                                         "End Of Report"};

QStringList listTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

void clickButton(ReportWindow& window, const char* name) {
    auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Closes the "Not Found" box if it is up; true when it was.
bool dismissNotFound(ReportWindow& window) {
    // Finds the box by its object name. A missing or hidden box counts as not shown.
    auto* box = window.findChild<QMessageBox*>("notFound");
    if (box == nullptr || !box->isVisible())
        return false;
    EXPECT_EQ(box->text(), "Not Found");
    box->button(QMessageBox::Ok)->click();
    // Lets the box finish hiding before the next search looks for it again.
    QApplication::processEvents();
    return true;
}

TEST(ReportWindowTest, LaysOutItsControlsWithAFixedPitchList) {
    ReportWindow window;
    EXPECT_EQ(window.objectName(), "Dialog");
    EXPECT_EQ(window.windowTitle(), "Bremora - Report");
    // The window has neither a minimize nor a maximize button.
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The search text starts as "End".
    EXPECT_EQ(window.searchText()->text(), "End");
    EXPECT_EQ(window.searchText()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_TRUE(QFontInfo(window.list()->font()).fixedPitch());
    QStringList captions;
    for (const char* name : {"Command3", "Command2", "Command1"})
        captions << window.findChild<QPushButton*>(name)->text();
    EXPECT_EQ(captions, (QStringList{"Search", "Clipboard", "Close"}));
    EXPECT_EQ(window.statusLabel()->textFormat(), Qt::PlainText);
}

TEST(ReportWindowTest, ShowingAddsBelowAndSelectsTheSecondLine) {
    ReportWindow window;
    window.showReport(kLines);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.list()->count(), 7);
    EXPECT_EQ(window.list()->currentRow(), 1);
    // A second report is appended below the first. The selection goes back to row 1, not to the
    // start of the new lines.
    window.showReport(kLines);
    EXPECT_EQ(window.list()->count(), 14);
    EXPECT_EQ(listTexts(window.list()).mid(7), listTexts(window.list()).mid(0, 7));
    EXPECT_EQ(window.list()->currentRow(), 1);
}

TEST(ReportWindowTest, SearchJumpsToTheNextMatchAndSaysWhenThereIsNone) {
    ReportWindow window;
    window.showReport(kLines);
    // The search starts after the current row 1 and finds "End" in row 6.
    clickButton(window, "Command3");
    EXPECT_EQ(window.list()->currentRow(), 6);  // "End Of Report"
    EXPECT_FALSE(dismissNotFound(window));

    // The surrounding spaces are ignored: "N0CALL" matches rows 3 and 4, even though there it is
    // followed by "-1" and "-7".
    window.searchText()->setText(" N0CALL ");
    clickButton(window, "Command3");  // from the last line, starts again at the top
    EXPECT_EQ(window.list()->currentRow(), 3);
    clickButton(window, "Command3");
    EXPECT_EQ(window.list()->currentRow(), 4);
    clickButton(window, "Command3");
    // With no further match, the selection moves to the last line and the "Not Found" box appears.
    EXPECT_EQ(window.list()->currentRow(), 6);  // nothing further: the last line
    EXPECT_TRUE(dismissNotFound(window));
}

TEST(ReportWindowTest, ClipboardTakesEveryLineWithCrLf) {
    ReportWindow window;
    window.showReport(kLines);
    clickButton(window, "Command2");
    QString expected;
    for (const std::string& line : kLines)
        expected += QString::fromStdString(line) + "\r\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    EXPECT_EQ(window.statusLabel()->text(), "Data Copied to Clipboard");
    // Copying leaves the last line selected.
    EXPECT_EQ(window.list()->currentRow(), 6);
}

TEST(ReportWindowTest, CloseDiscardsTheWindow) {
    QPointer<ReportWindow> window = new ReportWindow;
    window->showReport(kLines);
    clickButton(*window, "Command1");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

class ReportMenuTest : public testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // The main window reads this ini file from the program folder at startup.
        std::ofstream(folder / "bremora.ini") << "CALLSIGN=N0CALL\r\nCOMMS=NONE\r\n";
    }

    QAction* action(MainWindow& window, const char* name) {
        return window.findChild<QAction*>(QString::fromLatin1(name));
    }

    // The clock starts 30 seconds before 10:00, so the tick at 10:00:57 closes the 10:00 minute.
    bremora::testing::FakeClock clock{{2026, 12, 13, 9, 59, 30}};
};

TEST_F(ReportMenuTest, GenerateReportOpensOneWindowWithTheDaysFigures) {
    MainWindow::Options options;
    options.trayAvailable = [] { return false; };
    options.clock = &clock;
    MainWindow window(folder, options);
    window.startUp();
    // The files' form is the locale's; the window shows its one form all the same.
    DateTimeTexts usDates;
    usDates.shortDatePattern = "%m/%d/%Y";
    window.form().reports().setDateTimeTexts(usDates);
    ASSERT_TRUE(action(window, "menuFileGenerateReport")->isEnabled());
    ASSERT_TRUE(action(window, "menuFileUpdateWebpage")->isEnabled());

    // One monitored frame from G4ABC on port 1, which appears in the report under 10:00.
    window.form().uiView32Source().textChanged("12:00:20 G4ABC>APRS Port=1\r\n>status\r\n");
    clock.setTime(10, 0, 5);
    window.form().timer2Tick();
    clock.setTime(10, 0, 57);
    window.form().timer2Tick();

    action(window, "menuFileGenerateReport")->trigger();
    ReportWindow* report = window.reportWindow();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(report->list()->item(0)->text(), "Bremora Report 2026-12-13 10:00:57");
    // Row 13 is G4ABC's line for 10:00, with a count of 1 in both figures.
    EXPECT_EQ(report->list()->item(13)->text(), "--10:00 G4ABC      1         1");
    if (const char* dir = std::getenv("BREMORA_SCREENSHOT_DIR"))
        EXPECT_TRUE(report->grab().save(QString::fromLocal8Bit(dir) + "/report-window.png"));
    // A second Generate Report reuses the open window and appends another 16 lines, giving 32.
    action(window, "menuFileGenerateReport")->trigger();
    EXPECT_EQ(window.reportWindow(), report);
    EXPECT_EQ(report->list()->count(), 2 * 16);
}

}  // namespace
}  // namespace bremora::gui
