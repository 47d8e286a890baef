/*
 * Tests of the PHGR calculator window, which opens in two ways. From the Probe menu the same
 * window is brought back each time with its entries kept, it has no save button, and each
 * calculation shows a message. From the Setup window's Command4 button a new window always
 * replaces any open one, starts from the stored settings, shows no message, and its Command3
 * button writes the probe settings and closes it. Control names such as Text1 or Command2 are
 * looked up with findChild, and the messages the fixture records stand in for message boxes.
 */
#include "gui/windows/phgr_window.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/phgr/phgr_calculator.h"
#include "gui/window_test_support.h"
#include "gui/windows/setup_window.h"

namespace bremora::gui {
namespace {

class PhgrWindowTest : public testing::WindowTest {
  protected:
    // The main window is started only on the first call, so a second call reaches the calculator
    // that is already open.
    PhgrWindow& openFromMenu() {
        if (!window)
            startWindow();
        window->findChild<QAction*>("menuProbeCalculatePHGR")->trigger();
        EXPECT_NE(window->phgrWindow(), nullptr);
        return *window->phgrWindow();
    }
    PhgrWindow& openFromSetup() {
        if (!window)
            startWindow();
        window->findChild<QAction*>("menuSetup")->trigger();
        QTest::mouseClick(window->setupWindow()->findChild<QPushButton*>("Command4"),
                          Qt::LeftButton);
        EXPECT_NE(window->phgrWindow(), nullptr);
        return *window->phgrWindow();
    }
    static void type(PhgrWindow& calculator, const char* control, const QString& text) {
        calculator.findChild<QLineEdit*>(control)->setText(text);
    }
    static void click(PhgrWindow& calculator, const char* button) {
        QTest::mouseClick(calculator.findChild<QPushButton*>(button), Qt::LeftButton);
    }
};

TEST_F(PhgrWindowTest, FromTheProbeMenuItCalculatesAndExplainsEveryTime) {
    PhgrWindow& calculator = openFromMenu();
    EXPECT_TRUE(window->findChild<QAction*>("menuProbeCalculatePHGR")->isEnabled());
    EXPECT_EQ(calculator.windowTitle(), "Calculate PHGR");
    EXPECT_FALSE(calculator.saveButton()->isVisible());
    click(calculator, "Command1");
    EXPECT_EQ(calculator.resultBox()->text(), "PHG50304/Probe Enabled");
    click(calculator, "Command1");
    // Two clicks give two messages: the message is shown each time, not only the first.
    EXPECT_EQ(messages, (std::vector<std::string>(2, std::string(kPhgrCalculatedMessage))));
}

TEST_F(PhgrWindowTest, PlainFiguresGiveTheBeaconText) {
    PhgrWindow& calculator = openFromMenu();
    type(calculator, "Text1", "50");
    type(calculator, "Text3", "6");
    type(calculator, "Text2", "20");
    calculator.findChild<QComboBox*>("Combo1")->setCurrentText("NE");
    type(calculator, "Text6", "12");
    type(calculator, "Text5", "Test");
    click(calculator, "Command1");
    EXPECT_EQ(calculator.resultBox()->text(), "PHG7161C/Test");
}

TEST_F(PhgrWindowTest, TheControlsStandWhereTheLayoutPutsThem) {
    PhgrWindow& calculator = openFromMenu();
    // Twips at 15 per pixel.
    EXPECT_EQ(calculator.findChild<QLineEdit*>("Text1")->geometry(), QRect(144, 8, 41, 19));
    EXPECT_EQ(calculator.findChild<QLineEdit*>("Text5")->geometry(), QRect(144, 80, 169, 19));
    EXPECT_EQ(calculator.findChild<QPushButton*>("Command2")->geometry(), QRect(288, 240, 73, 25));
    QStringList directions;
    auto* combo = calculator.findChild<QComboBox*>("Combo1");
    for (int i = 0; i < combo->count(); ++i)
        directions << combo->itemText(i);
    EXPECT_EQ(directions, (QStringList{"Omni", "N", "NE", "E", "SE", "S", "SW", "W", "NW"}));
    EXPECT_EQ(combo->currentText(), "Omni");
}

TEST_F(PhgrWindowTest, AnEntryTheGroupCannotCarryGivesAMessageAndNoResult) {
    PhgrWindow& calculator = openFromMenu();
    // The first click gives a result and its message; the second, with Text2 set to 5, must clear
    // that result and add the height message.
    click(calculator, "Command1");
    type(calculator, "Text2", "5");
    click(calculator, "Command1");
    EXPECT_EQ(calculator.resultBox()->text(), "");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].starts_with("Height Above Local Terrain")) << messages[1];
}

TEST_F(PhgrWindowTest, ACommentBeyondLatin1IsRefusedAndKeptAsTyped) {
    const std::string before = readIni();
    PhgrWindow& calculator = openFromSetup();
    // The arrow lies outside Latin-1 while the u with umlaut lies inside it, so the arrow alone
    // decides the refusal.
    const QString comment = QString::fromUtf8("Sonde \u2192 R\u00FCcken");
    type(calculator, "Text5", comment);
    click(calculator, "Command3");
    // Lets the deferred close, if any, run before checking that the window is still there.
    testing::WindowTest::settle();
    ASSERT_NE(window->phgrWindow(), nullptr);
    EXPECT_EQ(calculator.findChild<QLineEdit*>("Text5")->text(), comment);
    EXPECT_EQ(messages, std::vector<std::string>{
                            "Comment must use only Latin-1 (Western European) characters."});
    // The settings file is byte for byte as it was, so nothing was partly written.
    EXPECT_EQ(readIni(), before);
}

TEST_F(PhgrWindowTest, TheCommentIsCutWhenLeft) {
    PhgrWindow& calculator = openFromMenu();
    // 40 characters go in; the check is made only when focus leaves, and 34 are kept.
    type(calculator, "Text5", QString(40, 'x'));
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(calculator.findChild<QLineEdit*>("Text5"), &event);
    EXPECT_EQ(calculator.findChild<QLineEdit*>("Text5")->text(), QString(34, 'x'));
}

TEST_F(PhgrWindowTest, TheMenuBringsTheOpenCalculatorBackWithItsEntries) {
    PhgrWindow& calculator = openFromMenu();
    type(calculator, "Text1", "80");
    EXPECT_EQ(&openFromMenu(), &calculator);
    EXPECT_EQ(calculator.findChild<QLineEdit*>("Text1")->text(), "80");
}

TEST_F(PhgrWindowTest, FromSetupItIsAlwaysANewOneThatSavesWithoutAMessage) {
    QPointer<PhgrWindow> first = &openFromMenu();
    type(*first, "Text1", "80");
    PhgrWindow& fromSetup = openFromSetup();
    // Opening from Setup removes the menu's calculator.
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(fromSetup.saveButton()->isVisible());
    // 25 comes from the stored settings, not the 80 typed into the window it replaced.
    EXPECT_EQ(fromSetup.findChild<QLineEdit*>("Text1")->text(), "25");
    click(fromSetup, "Command1");
    EXPECT_EQ(fromSetup.resultBox()->text(), "PHG50304/Probe Enabled");
    EXPECT_TRUE(messages.empty());
}

TEST_F(PhgrWindowTest, SaveSettingsChangesTheOwnProbeAndCloses) {
    PhgrWindow& calculator = openFromSetup();
    type(calculator, "Text1", "50");
    type(calculator, "Text6", "20");
    click(calculator, "Command3");
    testing::WindowTest::settle();
    EXPECT_EQ(window->phgrWindow(), nullptr);
    EXPECT_EQ(window->form().settings().PROBE_PHGR, "PHG7030K/Probe Enabled");
    EXPECT_EQ(window->form().settings().PROBE_INTERVAL, 20);
}

TEST_F(PhgrWindowTest, CloseAndExitDiscardWithoutSaving) {
    const std::string before = readIni();
    // Command2 closes first; a second window is then opened, and its own File Exit closes it.
    click(openFromSetup(), "Command2");
    testing::WindowTest::settle();
    EXPECT_EQ(window->phgrWindow(), nullptr);
    openFromSetup().findChild<QAction*>("menuFileExit")->trigger();
    testing::WindowTest::settle();
    EXPECT_EQ(window->phgrWindow(), nullptr);
    EXPECT_EQ(readIni(), before);
}

TEST_F(PhgrWindowTest, ScreenshotOfTheCalculator) {
    PhgrWindow& calculator = openFromSetup();
    type(calculator, "Text1", "50");
    type(calculator, "Text3", "6");
    type(calculator, "Text2", "20");
    calculator.findChild<QComboBox*>("Combo1")->setCurrentText("NE");
    type(calculator, "Text6", "12");
    click(calculator, "Command1");
    // The grab is always taken and checked; it is written to disk only when BREMORA_SCREENSHOT_DIR
    // is set, so the test never skips.
    const QPixmap shot = calculator.grab();
    EXPECT_FALSE(shot.isNull());
    if (const char* dir = getenv("BREMORA_SCREENSHOT_DIR"))
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(dir) + "/phgr-calculator.png"));
}

}  // namespace
}  // namespace bremora::gui
