// Enter and Escape in every dialog, the chooser without a mouse, one About box, and the
// first start's offer to open Setup.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "gui/window_test_support.h"
#include "gui/windows/about_box.h"
#include "gui/windows/debug_window.h"
#include "gui/windows/map_window.h"
#include "gui/windows/phgr_window.h"
#include "gui/windows/probe_stats_window.h"
#include "gui/windows/report_window.h"
#include "gui/windows/setup_window.h"

namespace bremora::gui {
namespace {

namespace fs = std::filesystem;

// The map files that ship with the program; two maps and their .inf files are copied into a test
// folder.
const fs::path kShippedMaps = fs::path(BREMORA_TEST_DATA) / ".." / ".." / "share" / "maps";

class WindowKeysTest : public testing::WindowTest {
  protected:
    void trigger(const char* action) { window->findChild<QAction*>(action)->trigger(); }
    // Clicks the key and settles, so a window closed by the key is gone before the next check.
    static void key(QWidget* widget, Qt::Key key) {
        QTest::keyClick(widget, key);
        settle();
    }
};

TEST_F(WindowKeysTest, SetupEscapeWritesNothingAndEnterSaves) {
    writeIni("CALLSIGN=G4XBR-10\r\nCOMMS=NONE\r\nUNPROTO=RELAY|WIDE\r\n");
    startWindow();
    trigger("menuSetup");
    auto* callsign = qobject_cast<QLineEdit*>(window->setupWindow()->field("Text1"));
    callsign->setText("G4XBR-11");
    // Escape must close Setup with nothing written, so the file stays exactly as the test wrote
    // it.
    key(callsign, Qt::Key_Escape);
    EXPECT_EQ(window->setupWindow(), nullptr);
    EXPECT_EQ(readIni(), "CALLSIGN=G4XBR-10\r\nCOMMS=NONE\r\nUNPROTO=RELAY|WIDE\r\n");

    trigger("menuSetup");
    callsign = qobject_cast<QLineEdit*>(window->setupWindow()->field("Text1"));
    callsign->setText("G4XBR-11");
    // Return in a line edit acts as OK and saves the new callsign.
    key(callsign, Qt::Key_Return);
    EXPECT_EQ(window->setupWindow(), nullptr);
    EXPECT_NE(readIni().find("CALLSIGN=G4XBR-11\r\n"), std::string::npos);
}

TEST_F(WindowKeysTest, EnterPressesAFocusedButtonOfSetup) {
    startWindow();
    trigger("menuSetup");
    auto* cancel = window->setupWindow()->findChild<QPushButton*>("Command2");
    qobject_cast<QLineEdit*>(window->setupWindow()->field("Text1"))->setText("G4XBR-12");
    cancel->setFocus();
    // With Cancel focused, Return presses Cancel instead of saving, so the file keeps the
    // fixture's default content.
    key(cancel, Qt::Key_Return);
    EXPECT_EQ(window->setupWindow(), nullptr);
    EXPECT_EQ(readIni(), "CALLSIGN=N0CALL\r\nCOMMS=NONE\r\n");
}

TEST_F(WindowKeysTest, CalculatorEnterCalculatesAndEscapeCloses) {
    startWindow();
    trigger("menuProbeCalculatePHGR");
    PhgrWindow* phgr = window->phgrWindow();
    ASSERT_NE(phgr, nullptr);
    // Clearing the result first shows that Enter calculates anew rather than leaving an old value.
    phgr->resultBox()->clear();
    // Key_Enter is the keypad key, distinct from Return.
    key(phgr->findChild<QLineEdit*>("Text1"), Qt::Key_Enter);
    EXPECT_FALSE(phgr->resultBox()->text().isEmpty());
    EXPECT_TRUE(phgr->isVisible());
    key(phgr->findChild<QLineEdit*>("Text1"), Qt::Key_Escape);
    EXPECT_EQ(window->phgrWindow(), nullptr);
}

TEST_F(WindowKeysTest, ProbeStatisticsAndDebugCloseOnEscapeAndEnter) {
    startWindow();
    trigger("menuProbeDisplayStats");
    ASSERT_NE(window->probeStatsWindow(), nullptr);
    key(window->probeStatsWindow(), Qt::Key_Escape);
    EXPECT_EQ(window->probeStatsWindow(), nullptr);
    trigger("menuProbeDisplayStats");
    key(window->probeStatsWindow(), Qt::Key_Return);
    EXPECT_EQ(window->probeStatsWindow(), nullptr);

    trigger("menuOptionsDebug");
    ASSERT_NE(window->debugWindow(), nullptr);
    key(window->debugWindow(), Qt::Key_Escape);
    EXPECT_EQ(window->debugWindow(), nullptr);
    // Closing Debug with Escape also unticks its menu action.
    EXPECT_FALSE(window->debugAction()->isChecked());
}

TEST_F(WindowKeysTest, ReportSearchesOnEnterAndClosesOnEscape) {
    startWindow();
    trigger("menuFileGenerateReport");
    ReportWindow* report = window->reportWindow();
    ASSERT_NE(report, nullptr);
    const int before = report->findChild<QListWidget*>("List1")->currentRow();
    auto* search = report->findChild<QLineEdit*>("Text1");
    search->setText("End");
    // Return runs the search for End and moves the current row away from where it was.
    key(search, Qt::Key_Return);
    EXPECT_NE(report->findChild<QListWidget*>("List1")->currentRow(), before);
    key(search, Qt::Key_Escape);
    EXPECT_EQ(window->reportWindow(), nullptr);
}

TEST_F(WindowKeysTest, TheChooserPreviewsOnArrowsAndOpensOnEnter) {
    fs::create_directories(folder / "maps");
    // Two maps, each image with its .inf file, so the chooser has exactly these to list.
    for (const char* name : {"merrow.bmp", "merrow.inf", "kestrel.gif", "kestrel.inf"})
        fs::copy_file(kShippedMaps / name, folder / "maps" / name);
    writeIni("CALLSIGN=N0CALL\r\nCOMMS=NONE\r\nMAPS_DIR=" + (folder / "maps").string() + "\r\n");
    startWindow();
    QTest::mouseClick(window->mapDisplayButton(), Qt::LeftButton);
    MapChooserWindow* chooser = window->mapChooser();
    ASSERT_NE(chooser, nullptr);
    key(chooser->list(), Qt::Key_Down);
    EXPECT_EQ(chooser->list()->currentItem()->text(), "kestrel.gif");
    // The preview decodes in the background and then names the map.
    EXPECT_TRUE(QTest::qWaitFor(
        [chooser] { return chooser->informationLine()->text().startsWith("Kestrel"); }, 10000));
    // The second Down reaches merrow.bmp, the image of the other copied map.
    key(chooser->list(), Qt::Key_Down);
    EXPECT_EQ(chooser->list()->currentItem()->text(), "merrow.bmp");
    // Return opens the chosen map. The map window appears in the background and the chooser then
    // goes away, so both are awaited.
    key(chooser->list(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return window->mapWindow() != nullptr && window->mapWindow()->isVisible(); },
        10000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->mapChooser() == nullptr; }, 5000));
}

TEST_F(WindowKeysTest, AnEmptyMapFolderSaysWhereToChooseAnother) {
    fs::create_directories(folder / "empty");
    writeIni("CALLSIGN=N0CALL\r\nCOMMS=NONE\r\nMAPS_DIR=" + (folder / "empty").string() + "\r\n");
    startWindow();
    QTest::mouseClick(window->mapDisplayButton(), Qt::LeftButton);
    MapChooserWindow* chooser = window->mapChooser();
    ASSERT_NE(chooser, nullptr);
    // The message names the folder exactly as written in the settings.
    EXPECT_EQ(chooser->informationLine()->text().toStdString(),
              "No maps in " + (folder / "empty").string() +
                  ": choose the Map Directory in Setup (Browse...)");
    key(chooser, Qt::Key_Escape);
    EXPECT_EQ(window->mapChooser(), nullptr);
}

TEST_F(WindowKeysTest, AboutIsOneBoxThatClosesOnEscape) {
    startWindow();
    trigger("menuAbout");
    // A second trigger must not add a second box.
    trigger("menuAbout");
    const auto boxes = window->findChildren<AboutBox*>();
    ASSERT_EQ(boxes.size(), 1);
    key(boxes[0], Qt::Key_Escape);
    EXPECT_TRUE(window->findChildren<AboutBox*>().isEmpty());
}

TEST_F(WindowKeysTest, TheFirstStartOffersSetupAndYesOpensIt) {
    // Removing the settings file makes this a first start.
    fs::remove(ini());
    startWindow();
    settle();
    auto* question = window->findChild<QMessageBox*>("questionBox");
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->text().contains("transmits nothing"));
    // Yes must open and show Setup.
    question->button(QMessageBox::Yes)->click();
    settle();
    ASSERT_NE(window->setupWindow(), nullptr);
    EXPECT_TRUE(window->setupWindow()->isVisible());
}

TEST_F(WindowKeysTest, AStartWithSettingsAsksNothing) {
    startWindow();
    settle();
    // With the fixture's settings file in place, no question box is created at all.
    EXPECT_EQ(window->findChild<QMessageBox*>("questionBox"), nullptr);
}

}  // namespace
}  // namespace bremora::gui
