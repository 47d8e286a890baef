/*
 * Opens the Setup window from the main window's menu and checks three things: what its fields
 * show, what leaving a field does to its text, and what the buttons write to the settings file.
 * Command1 saves and Command2 cancels. The fixture's helpers find each control through
 * SetupWindow::field by name and cast it to the widget type the test expects, so a name of the
 * wrong type gives a null pointer. Tests change widgets directly, then compare the file from
 * readIni before and after a button, or the messages the fixture gathered.
 */
#include "gui/windows/setup_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "gui/window_test_support.h"
#include "gui/windows/phgr_window.h"

namespace bremora::gui {
namespace {

namespace fs = std::filesystem;

class SetupWindowTest : public testing::WindowTest {
  protected:
    // Starts the main window on the first call only. Later calls trigger the menu again on the
    // same window, which lets a test show that the window object is reused and refilled.
    SetupWindow& openSetup() {
        if (!window)
            startWindow();
        window->findChild<QAction*>("menuSetup")->trigger();
        SetupWindow* setup = window->setupWindow();
        EXPECT_NE(setup, nullptr);
        return *setup;
    }
    // Null when the named field is missing or is not a line edit.
    QLineEdit* edit(const char* control) {
        return qobject_cast<QLineEdit*>(window->setupWindow()->field(control));
    }
    QCheckBox* check(const char* control) {
        return qobject_cast<QCheckBox*>(window->setupWindow()->field(control));
    }
    // The only combo box in Setup is reached by its fixed name, Combo1.
    QComboBox* combo() { return qobject_cast<QComboBox*>(window->setupWindow()->field("Combo1")); }
    // Sends a focus-out event straight to the field instead of moving focus, then runs pending
    // events. Whatever rule the window applies on leaving a field has then finished before the
    // test reads the field back.
    void leave(const char* control) {
        QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(window->setupWindow()->field(control), &event);
        QCoreApplication::processEvents();
    }
    // Clicks the push button with that object name inside the Setup window.
    void click(const char* button) {
        QTest::mouseClick(window->setupWindow()->findChild<QPushButton*>(button), Qt::LeftButton);
    }
};

TEST_F(SetupWindowTest, TheMenuOpensOneWindowWithEveryPanelAndField) {
    SetupWindow& setup = openSetup();
    EXPECT_TRUE(window->findChild<QAction*>("menuSetup")->isEnabled());
    EXPECT_TRUE(setup.isVisible());
    EXPECT_EQ(setup.windowTitle(), "Setup");
    QStringList titles;
    for (QLabel* label : setup.findChildren<QLabel*>())
        titles << label->text();
    // Only the presence of each title is checked, not its order or how many labels there are.
    for (const char* title : {"General Settings", "AGW and KISS Settings", "Probe Settings",
                              "FTP Settings", "Your Callsign", "Rx only on Port"}) {
        EXPECT_TRUE(titles.contains(title)) << title;
    }
    EXPECT_EQ(setup.field("Text8")->toolTip(), "Port is normally 8000");
    EXPECT_EQ(combo()->itemText(0), "UI-View32");
    EXPECT_EQ(combo()->itemText(1), "AGW");
    EXPECT_EQ(edit("Text14")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(edit("Text10")->isReadOnly());
    EXPECT_EQ(edit("Text11")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(check("Check4")->text(), "Auto FTP Enabled");

    // Chosen again, the same window is filled again and edits are gone.
    edit("Text1")->setText("EDITED");
    // Opening again must return the very same window, and the edited callsign is replaced by the
    // stored one, N0CALL in the fixture's default file.
    EXPECT_EQ(&openSetup(), &setup);
    EXPECT_EQ(edit("Text1")->text(), "N0CALL");
}

TEST_F(SetupWindowTest, FieldsShowTheStoredSettings) {
    // The stored path separates its steps with '|', and the field shows them with commas. Both
    // true and TRUE are read as set. TX_ON_PORT=3 shows as 3, and Text6, with no key of its own in
    // this file, shows -1.
    writeIni(
        "CALLSIGN=N0CALL\r\nCOMMS=NONE\r\nUNPROTO=RELAY|WIDE\r\nDAILY_REPORT=true\r\n"
        "FTP_ENABLED=TRUE\r\nTX_ON_PORT=3\r\n");
    openSetup();
    EXPECT_EQ(edit("Text5")->text(), "RELAY,WIDE");
    EXPECT_FALSE(check("Check2")->isChecked());
    EXPECT_TRUE(check("Check4")->isChecked());
    EXPECT_TRUE(check("Check1")->isChecked());
    EXPECT_EQ(edit("Text4")->text(), "3");
    EXPECT_EQ(edit("Text6")->text(), "-1");
    EXPECT_EQ(combo()->currentText(), "NONE");
    EXPECT_EQ(edit("Text10")->text(), "PHG50304/Probe Enabled");

    // Saving rewrites the file. DAILY_REPORT comes out upper-case as FALSE though the file said
    // true. The two probe keys, absent before, are still not written when the probe fields were
    // left alone.
    click("Command1");
    const std::string file = readIni();
    EXPECT_NE(file.find("DAILY_REPORT=FALSE\r\n"), std::string::npos);
    EXPECT_NE(file.find("TX_ON_PORT=3\r\n"), std::string::npos);
    EXPECT_EQ(file.find("PROBE_PHGR="), std::string::npos);
    EXPECT_EQ(file.find("PROBE_INTERVAL="), std::string::npos);
}

TEST_F(SetupWindowTest, LeavingAFieldAppliesItsRule) {
    // Builds a Wine prefix whose drive_c holds a Maps folder with one .INF file. C:\Maps then
    // resolves to a folder with a map, while C:\Empty resolves to nothing.
    fs::create_directories(folder / "wine" / "drive_c" / "Maps");
    std::ofstream(folder / "wine" / "drive_c" / "Maps" / "UK.INF") << "";
    setenv("WINEPREFIX", (folder / "wine").c_str(), 1);
    openSetup();

    // Leaving the path field drops the leading APRS step.
    edit("Text5")->setText("APRS,RELAY,WIDE");
    leave("Text5");
    EXPECT_EQ(edit("Text5")->text(), "RELAY,WIDE");
    // The field is trimmed and upper-cased on leaving.
    edit("Text13")->setText(" mon1 ");
    leave("Text13");
    EXPECT_EQ(edit("Text13")->text(), "MON1");

    // A trailing backslash is removed and reported on the status line only. There is no message
    // box, as the folder does hold a map.
    edit("Text12")->setText("C:\\Maps\\");
    leave("Text12");
    EXPECT_EQ(edit("Text12")->text(), "C:\\Maps");
    EXPECT_EQ(window->statusLabel()->text(), "Trailing Slash Removed From MapDirectory");
    EXPECT_TRUE(messages.empty());

    // A folder without maps raises exactly one message, and the typed text stays as it was.
    edit("Text12")->setText("C:\\Empty");
    leave("Text12");
    EXPECT_EQ(messages, std::vector<std::string>{"No Maps Found In The Specified MapDirectory"});
    EXPECT_EQ(edit("Text12")->text(), "C:\\Empty");
}

TEST_F(SetupWindowTest, CancelLeavesTheFileByteIdentical) {
    const std::string before = readIni();
    openSetup();
    edit("Text1")->setText("G9XYZ");
    check("Check3")->setChecked(true);
    // settle lets pending events run, so the closed window is gone before its pointer is checked.
    // The widget changes must not reach the file in any byte.
    click("Command2");
    testing::WindowTest::settle();
    EXPECT_EQ(window->setupWindow(), nullptr);
    EXPECT_EQ(readIni(), before);
}

TEST_F(SetupWindowTest, AnUnusableValueKeepsTheWindowOpenAndWritesNothing) {
    const std::string before = readIni();
    openSetup();
    // 300 is outside 0 to 255. OK stops with one message, the window stays open, and the file is
    // untouched.
    edit("Text4")->setText("300");
    click("Command1");
    testing::WindowTest::settle();
    EXPECT_EQ(messages, std::vector<std::string>{"Tx Port must be a whole number from 0 to 255."});
    ASSERT_NE(window->setupWindow(), nullptr);
    EXPECT_TRUE(window->setupWindow()->isVisible());
    EXPECT_EQ(readIni(), before);
}

// What the user types beyond Latin-1 reaches the rules as such, not as a "?" that would
// be saved; leaving the field keeps it as typed.
TEST_F(SetupWindowTest, ACharacterBeyondLatin1IsRefusedAndTheFileStaysByteIdentical) {
    const std::string before = readIni();
    // The Text13 case puts a Latin-1 letter beside a character outside the Basic Multilingual
    // Plane, so one good character cannot hide a bad one.
    const std::pair<const char*, QString> typed[] = {
        {"Text14", QString::fromUtf8("pass\u20ACword")},  // the euro sign
        {"Text5", QString::fromUtf8("RELAY,WIDE\u0416")},
        {"Text13", QString::fromUtf8("mon\u00E9\U0001F4E1")},
        {"Text17", QString::fromUtf8("/www/\u65E5")},
    };
    // Each case opens Setup anew. The window is refilled from the unchanged file, so only the
    // field under test holds the bad text.
    for (const auto& [control, text] : typed) {
        SCOPED_TRACE(control);
        messages.clear();
        openSetup();
        edit(control)->setText(text);
        leave(control);
        EXPECT_EQ(edit(control)->text(), text);
        click("Command1");
        testing::WindowTest::settle();
        // One message per case; only its shared ending is checked, not the field name in front of
        // it.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].ends_with(" must use only Latin-1 (Western European) characters."))
            << messages[0];
        EXPECT_EQ(readIni(), before);
    }
    // Latin-1 itself is the file's own: an e with its accent is kept.
    messages.clear();
    openSetup();
    edit("Text17")->setText(QString::fromUtf8("/caf\u00E9"));
    click("Command1");
    testing::WindowTest::settle();
    EXPECT_TRUE(messages.empty());
    // \xE9 is the single Latin-1 byte for U+00E9, so the file is written in Latin-1, not UTF-8.
    EXPECT_NE(readIni().find("FTP_DIRECTORY=/caf\xE9\r\n"), std::string::npos);
}

TEST_F(SetupWindowTest, ThePasswordComesBackThroughTheWindow) {
    openSetup();
    // The comma and equals sign check that the password survives characters that could split a
    // line of the file.
    edit("Text14")->setText("se,cr=et");
    click("Command1");
    testing::WindowTest::settle();
    // The typed password never appears in the file as such. Yet reopening shows it again, so it is
    // stored in another form and turned back on reading.
    EXPECT_EQ(readIni().find("se,cr=et"), std::string::npos);
    openSetup();
    EXPECT_EQ(edit("Text14")->text(), "se,cr=et");
}

TEST_F(SetupWindowTest, UiView32SetupCopiesTheStationOrSaysWhyNot) {
    openSetup();
    // The fixture's environment has no prefix with UI-View32 registry entries, so Command3 reports
    // this and leaves the callsign as it was.
    click("Command3");
    EXPECT_EQ(messages,
              std::vector<std::string>{"Unable to locate UI-View32 from the windows registry"});
    EXPECT_EQ(edit("Text1")->text(), "N0CALL");

    // Points WINEPREFIX at the test data's prefix. Its registry supplies the callsign, latitude
    // and longitude that Command3 copies into the fields, and it also selects UI-View32 in the
    // combo.
    setenv("WINEPREFIX", (fs::path(BREMORA_TEST_DATA) / "wine" / "prefix").c_str(), 1);
    click("Command3");
    EXPECT_EQ(edit("Text1")->text(), "G0ABC-1");
    EXPECT_EQ(edit("Text2")->text(), "5241.00N");
    EXPECT_EQ(edit("Text3")->text(), "00230.00W");
    EXPECT_EQ(combo()->currentText(), "UI-View32");
    // Nothing is saved before OK.
    EXPECT_EQ(readIni().find("G0ABC-1"), std::string::npos);
}

TEST_F(SetupWindowTest, CalculateOpensACalculatorWhoseSaveFillsTheProbeFields) {
    openSetup();
    click("Command4");
    PhgrWindow* calculator = window->phgrWindow();
    ASSERT_NE(calculator, nullptr);
    EXPECT_TRUE(calculator->saveButton()->isVisible());
    // This Text6 is the calculator's own field, not Setup's. The 12 typed here comes back as
    // Setup's Text11, and the PHG value changes with it.
    calculator->findChild<QLineEdit*>("Text6")->setText("12");
    // Save closes the calculator, fills both probe fields, and writes both keys at once, with
    // PROBE_INTERVAL on the line after PROBE_PHGR.
    QTest::mouseClick(calculator->saveButton(), Qt::LeftButton);
    testing::WindowTest::settle();
    EXPECT_EQ(window->phgrWindow(), nullptr);
    EXPECT_EQ(edit("Text10")->text(), "PHG5030C/Probe Enabled");
    EXPECT_EQ(edit("Text11")->text(), "12");
    EXPECT_NE(readIni().find("PROBE_PHGR=PHG5030C/Probe Enabled\r\nPROBE_INTERVAL=12\r\n"),
              std::string::npos);
    EXPECT_TRUE(messages.empty());
}

// A packet engine stand-in on a free loopback port: OK must reconnect to it and the own
// beacons must then carry the new station.
TEST_F(SetupWindowTest, OkReconnectsToTheNewEngineAndBeaconsTheNewStation) {
    QTcpServer engine;
    // Port 0 lets the system choose any free port; Text8 is then set to the port it got.
    ASSERT_TRUE(engine.listen(QHostAddress::LocalHost, 0));
    openSetup();
    // Selects AGW by its text.
    combo()->setEditText("AGW");
    edit("Text7")->setText("127.0.0.1");
    edit("Text8")->setText(QString::number(engine.serverPort()));
    // Typed in lower case so the beacon can show it was upper-cased.
    edit("Text1")->setText("n0new-3");
    edit("Text2")->setText("5130.00N");
    edit("Text3")->setText("00010.00E");
    edit("Text5")->setText("WIDE1-1");
    click("Command1");
    testing::WindowTest::settle();
    EXPECT_EQ(window->setupWindow(), nullptr);

    // OK must open a connection to the listening server within ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.hasPendingConnections(); }, 10000));
    QTcpSocket* link = engine.nextPendingConnection();
    QByteArray received;
    // Adds everything read so far until at least the given number of bytes has arrived, since TCP
    // may split or join frames.
    auto readAtLeast = [&](qsizetype bytes) {
        return QTest::qWaitFor(
            [&] {
                received += link->readAll();
                return received.size() >= bytes;
            },
            10000);
    };
    // The first four frames sent here are 36 bytes each. The byte at offset 4 of each is checked
    // against the order expected on connecting.
    ASSERT_TRUE(readAtLeast(4 * 36));
    EXPECT_EQ(received[4], 'R');
    EXPECT_EQ(received[36 + 4], 'G');
    EXPECT_EQ(received[72 + 4], 'm');
    EXPECT_EQ(received[108 + 4], 'k');
    // Drops those frames so the next one starts at offset 0.
    received.remove(0, 4 * 36);

    // Triggering test1 must send a frame with V at offset 4 and the callsign, upper-cased, at
    // offset 8. The new position is then awaited anywhere in later bytes.
    window->findChild<QAction*>("test1")->trigger();
    ASSERT_TRUE(readAtLeast(36));
    EXPECT_EQ(received[4], 'V');
    EXPECT_EQ(received.mid(8, 7), "N0NEW-3");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            received += link->readAll();
            return received.contains("5130.00N\\00010.00E");
        },
        10000));
}

TEST_F(SetupWindowTest, ScreenshotOfTheSetupWindow) {
    SetupWindow& setup = openSetup();
    // Every field, as on a screen with room for them.
    setup.resize(setup.fullSize());
    // Gives the resize time to lay out. At full size the vertical scroll bar must not be needed.
    QTest::qWait(50);
    EXPECT_FALSE(setup.findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
    const QPixmap shot = setup.grab();
    EXPECT_FALSE(shot.isNull());
    // The picture is saved only when BREMORA_SCREENSHOT_DIR is set; the grab is checked either
    // way.
    if (const char* dir = getenv("BREMORA_SCREENSHOT_DIR"))
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(dir) + "/setup-window.png"));
}

}  // namespace
}  // namespace bremora::gui
