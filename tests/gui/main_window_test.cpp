/*
 * Checks the main window's menus, panel places and captions, status text, tray handling, auto
 * beacon mark and colour button, then the about box on its own. The fixture writes an ini into the
 * test's program folder before any window exists, so every window built by makeWindow reads
 * COMMS=NONE and starts without a packet engine. Each test builds its own window, so no state
 * passes between them; the about box tests need no folder and use plain TEST.
 */
#include "gui/windows/main_window.h"
#include "gui/widgets/line_list.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "gui/graphs/graph_panel.h"
#include "gui/windows/about_box.h"
#include "support/program_folder_test.h"

namespace bremora::gui {
namespace {

namespace fs = std::filesystem;

class MainWindowTest : public testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Keep the window off any real packet engine.
        std::ofstream(folder / "bremora.ini") << "CALLSIGN=N0CALL\r\nCOMMS=NONE\r\n";
    }

    // The flag is captured by value, so the window gets the same tray answer each time it asks.
    // startUp runs before the window is returned, so every test gets a started window with menus,
    // panels and tray icon in place.
    std::unique_ptr<MainWindow> makeWindow(bool trayAvailable) {
        MainWindow::Options options;
        options.trayAvailable = [trayAvailable] { return trayAvailable; };
        auto window = std::make_unique<MainWindow>(folder, options);
        window->startUp();
        return window;
    }
};

// Separators become "-" so an expected list shows where they sit. Other items give their text
// unchanged, with the & that marks the access key.
QStringList menuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? "-" : action->text());
    return texts;
}

TEST_F(MainWindowTest, MenusHoldEveryItemAndSeparatorWithAccessKeys) {
    auto window = makeWindow(false);
    QStringList top;
    for (QAction* action : window->menuBar()->actions())
        top << action->text();
    EXPECT_EQ(top, (QStringList{"&File", "&Options", "&Probe", "&Setup", "&About"}));
    // Searches every QMenu below the window by its title and returns null when no title matches.
    auto menuNamed = [&](const QString& title) -> QMenu* {
        for (QMenu* menu : window->findChildren<QMenu*>()) {
            if (menu->title() == title)
                return menu;
        }
        return nullptr;
    };
    ASSERT_NE(menuNamed("&File"), nullptr);
    EXPECT_EQ(menuTexts(menuNamed("&File")),
              (QStringList{"&Generate Report", "-", "&Update Webpage", "&Test Beacon",
                           "&Export Day as CSV...", "&History...", "-", "E&xit"}));
    EXPECT_EQ(menuTexts(menuNamed("&Options")),
              (QStringList{"&Auto Beacon On", "&Debug", "&Channel Stations"}));
    EXPECT_EQ(menuTexts(menuNamed("&Probe")),
              (QStringList{"&Display Probe Stats", "-", "&Calculate PHGR"}));
    EXPECT_TRUE(window->autoBeaconAction()->isCheckable());
    EXPECT_TRUE(window->debugAction()->isCheckable());
}

TEST_F(MainWindowTest, PanelsSitAtTheirPlacesWithTheirCaptions) {
    auto window = makeWindow(false);
    EXPECT_EQ(window->windowTitle(), "Bremora Monitor ");
    struct Expected {
        const char* name;
        // Each figure is the twip figure divided by 15: a left edge of 40 pixels is 600 twips.
        QRect pixels;  // twips / 15
        const char* caption;
    };
    const Expected panels[] = {
        {"Picture1", QRect(40, 0, 449, 129), "Packets / 1 Minute / 24 Hours"},
        {"Picture8", QRect(496, 0, 161, 129), "% Reliability / Digi Hops"},
        {"Picture4", QRect(8, 136, 169, 129), "Distribution / 1 Minute"},
        {"Picture5", QRect(184, 136, 161, 129), "Packets / 1 Minute / 10 Minutes"},
    };
    // The ASSERT stops the test at the first missing panel, and the streamed name tells which one
    // it was.
    for (const auto& expected : panels) {
        GraphPanel* panel = window->panel(expected.name);
        ASSERT_NE(panel, nullptr) << expected.name;
        EXPECT_EQ(panel->geometry(), expected.pixels) << expected.name;
        ASSERT_NE(panel->captionLabel(), nullptr);
        EXPECT_EQ(panel->captionLabel()->text(), expected.caption);
    }
    auto* stations = window->findChild<QFrame*>("Picture3");
    ASSERT_NE(stations, nullptr);
    EXPECT_EQ(stations->geometry(), QRect(352, 136, 137, 129));
    EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), "Bremora Mon Stations");
    EXPECT_EQ(window->findChild<QLabel*>("Label6")->text(), "Probe Mon Stations");
    EXPECT_EQ(window->monitorList()->toolTip(), "Bremora Monitor Stations");
    EXPECT_EQ(window->probeList()->toolTip(),
              "Callsign / Reliability Percentage / Digis Used to get to you");
    EXPECT_EQ(window->colourButton()->toolTip(), "The colour used for the text on the map");
    EXPECT_EQ(window->findChild<QPushButton*>("Command1")->text(), "Map Display");
    EXPECT_EQ(window->rxLamp()->geometry(), QRect(8, 0, 25, 129));
    EXPECT_EQ(window->findChild<QLabel*>("Label3")->text(), "RX");
}

TEST_F(MainWindowTest, ReceivedTextIsShownAsPlainText) {
    auto window = makeWindow(false);
    // Markup in received text must show literally; with Qt::PlainText the label prints the tags
    // instead of making the callsign bold.
    window->setStatus("<b>N0CALL</b>");
    EXPECT_EQ(window->statusLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(window->statusLabel()->text(), "<b>N0CALL</b>");
}

TEST_F(MainWindowTest, MinimisingHidesOnlyWhereATrayCanBringItBack) {
    // Each pass builds a fresh window. The short wait lets the minimise take effect before the
    // check. With a tray the window hides, and a single click on the icon brings it back visible
    // and no longer minimised. Without a tray it stays shown, so it can still be reached.
    for (bool tray : {true, false}) {
        auto window = makeWindow(tray);
        window->showMinimized();
        QTest::qWait(20);
        EXPECT_EQ(window->isHidden(), tray) << "tray " << tray;
        if (tray) {
            window->trayActivated(QSystemTrayIcon::Trigger);
            EXPECT_TRUE(window->isVisible());
            EXPECT_FALSE(window->isMinimized());
        }
    }
}

TEST_F(MainWindowTest, ARightClickOnTheTrayLeavesAHiddenWindowHidden) {
    auto window = makeWindow(true);
    window->showMinimized();
    QTest::qWait(20);
    ASSERT_TRUE(window->isHidden());
    // A context-menu activation is the right click; only the click and double-click activations
    // restore the window.
    window->trayActivated(QSystemTrayIcon::Context);
    EXPECT_TRUE(window->isHidden());
    window->trayActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, TheTrayIconCarriesTheProgramsName) {
    auto window = makeWindow(false);
    ASSERT_NE(window->trayIcon(), nullptr);
    EXPECT_EQ(window->trayIcon()->toolTip(), "Bremora");
}

TEST_F(MainWindowTest, AutoBeaconClickTogglesTheCheckMark) {
    auto window = makeWindow(false);
    // The item starts checked, and each trigger flips the mark.
    ASSERT_TRUE(window->autoBeaconAction()->isChecked());
    window->autoBeaconAction()->trigger();
    EXPECT_FALSE(window->autoBeaconAction()->isChecked());
    window->autoBeaconAction()->trigger();
    EXPECT_TRUE(window->autoBeaconAction()->isChecked());
}

TEST_F(MainWindowTest, TheColourButtonCyclesFromWhiteToCyan) {
    auto window = makeWindow(false);
    // The colour is read from the button's style sheet text: white at start, cyan after one click.
    EXPECT_TRUE(window->colourButton()->styleSheet().contains("rgb(255, 255, 255)"));
    QTest::mouseClick(window->colourButton(), Qt::LeftButton);
    EXPECT_TRUE(window->colourButton()->styleSheet().contains("rgb(0, 255, 255)"));
}

TEST(AboutBoxTest, ShowsTheFixedTextsAndTheProjectVersion) {
    AboutBox about;
    // BREMORA_VERSION is a string literal macro, joined to "Version " at compile time, so the
    // label must carry the build's version.
    EXPECT_EQ(about.findChild<QLabel*>("lblVersion")->text(), "Version " BREMORA_VERSION);
    EXPECT_EQ(about.findChild<QLabel*>("lblProductName")->text(), "Bremora");
    EXPECT_EQ(about.findChild<QLabel*>("lblCompanyProduct")->text(), "UI-View/UI-View32");
    // Where it runs, as the desktop names it (offscreen under test).
    EXPECT_EQ(about.findChild<QLabel*>("lblPlatform")->text(), "Platform Linux (offscreen)");
    EXPECT_FALSE(about.findChild<QLabel*>("imgLogo")->pixmap().isNull());
    EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
}

// Each block shows a fresh box created with new. The QPointer turns null if the box deletes itself
// on closing, so the check passes whether it was deleted or only hidden. The short wait lets the
// close be processed.
TEST(AboutBoxTest, ClosesOnAnyKeyAndOnOk) {
    {
        auto* about = new AboutBox;
        QPointer<AboutBox> guard(about);
        about->show();
        // A letter key sent to the OK button shows that any key closes the box, not only Enter or
        // Space.
        QTest::keyClick(about->findChild<QPushButton*>("Command1"), Qt::Key_A);
        QTest::qWait(10);
        EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    }
    {
        auto* about = new AboutBox;
        QPointer<AboutBox> guard(about);
        about->show();
        QTest::mouseClick(about->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QTest::qWait(10);
        EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    }
}

}  // namespace
}  // namespace bremora::gui
