// The History window on a real history file: opened from the File menu on today, its
// spans and stepping, the figures under the mouse, following today, and a screenshot
// of a month.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "core/history/history_database.h"
#include "core/history/history_graph.h"
#include "gui/windows/history_window.h"
#include "support/clocked_main_window.h"

namespace bremora::gui {
namespace {

namespace fs = std::filesystem;

// Last month and this one so far: a quiet night, a busy evening, a Saturday peak.
void fillHistory(const fs::path& folder) {
    // Fills every minute from 2026-11-01 00:00 up to, not including, 2026-12-13 11:00, skipping 3
    // December entirely, and writes all rows in one call.
    auto opened = openHistoryDatabase(folder / kHistoryFileName);
    ASSERT_TRUE(opened.database);
    std::vector<HistoryRow> rows;
    const std::int64_t first = localMinuteOf({2026, 11, 1, 0, 0, 0});
    const std::int64_t end = localMinuteOf({2026, 12, 13, 11, 0, 0});
    for (std::int64_t m = first; m < end; ++m) {
        const DateTime when = localDateTimeOf(m);
        if (when.month == 12 && when.day == 3)
            continue;  // the station was off
        const int hour = when.hour;
        // A base of 2 before 06:00, 8 before 17:00 and 16 after, plus 12 on weekday 5; m % 5 adds
        // 0-4 and (day * 37) % 9 adds 0-8, so the highest count is 16 + 12 + 4 + 8 = 40, well
        // within int16.
        int packets = hour < 6 ? 2 : hour < 17 ? 8 : 16;
        if (weekdayOf(when) == 5)
            packets += 12;
        packets += static_cast<int>(m % 5) + (when.day * 37) % 9;
        HistoryRow& row = rows.emplace_back();
        row.localMinute = m;
        row.minuteStart = m * 60 - 3600;
        row.packets = static_cast<std::int16_t>(packets);
        row.topUser = "G4ABC-9";
        // A quarter of the packets go to the top user, and busy is packets × 55 hundredths of a
        // percent: 40 packets give 2200, that is 22.00 %.
        row.topTotal = static_cast<std::int16_t>(packets / 4);
        row.busyHundredthsPercent = static_cast<std::int16_t>(packets * 55);
    }
    ASSERT_EQ(opened.database->write(rows).status, HistoryDatabase::Write::Written);
}

class HistoryWindowTest : public testing::ClockedMainWindowTest {
  protected:
    // The clock is at 11:00:30, just past the last filled minute of 10:59.
    HistoryWindowTest() : ClockedMainWindowTest({2026, 12, 13, 11, 0, 30}) {}

    HistoryWindow& open() {
        // The history file is written before the main window starts, so the History window finds
        // it already filled.
        fillHistory(folder);
        startWindow("CALLSIGN=G4MON\r\nAGW_WINSOCK_PORT=1\r\n");
        QAction* item = window->findChild<QAction*>("menuFileHistory");
        EXPECT_NE(item, nullptr);
        EXPECT_EQ(item->text(), "&History...");
        item->trigger();
        EXPECT_NE(window->historyWindow(), nullptr);
        return *window->historyWindow();
    }

    static void click(HistoryWindow& history, const char* name) {
        auto* button = history.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

TEST_F(HistoryWindowTest, OpensOnTodayAndStepsThroughItsSpans) {
    HistoryWindow& history = open();
    EXPECT_TRUE(history.isVisible());
    EXPECT_EQ(history.windowTitle(), "Bremora - History");
    EXPECT_EQ(history.titleLabel()->text(), "Sun 2026-12-13");
    // On today there is no later span to step to and today is already shown, so both buttons are
    // disabled.
    EXPECT_FALSE(history.findChild<QPushButton*>("nextButton")->isEnabled());
    EXPECT_FALSE(history.findChild<QPushButton*>("todayButton")->isEnabled());

    // Weeks run Monday to Sunday, so 13 December is the last day of the week of the 7th.
    const std::vector<std::pair<QString, QString>> spans = {
        {"Week", "Week 2026-12-07 - 2026-12-13"},
        {"Month", "December 2026"},
        {"Year", "2026"},
        {"Day", "Sun 2026-12-13"}};
    for (const auto& [kind, title] : spans) {
        history.spanChoice()->setCurrentText(kind);
        EXPECT_EQ(history.titleLabel()->text(), title) << kind.toStdString();
    }
    history.spanChoice()->setCurrentText("Week");
    click(history, "previousButton");
    EXPECT_EQ(history.titleLabel()->text(), "Week 2026-11-30 - 2026-12-06");
    EXPECT_TRUE(history.findChild<QPushButton*>("nextButton")->isEnabled());
    // The shown week's start decides the month.
    history.spanChoice()->setCurrentText("Month");
    EXPECT_EQ(history.titleLabel()->text(), "November 2026");
    EXPECT_EQ(history.form().figures().bucketsWithData, 30);
    click(history, "nextButton");
    EXPECT_EQ(history.titleLabel()->text(), "December 2026");
    // December has days 1 to 13 so far, and without the 3rd that leaves 12.
    EXPECT_EQ(history.form().figures().bucketsWithData, 12);  // the 3rd was off
    click(history, "previousButton");
    // Stepping back and then pressing today returns to the month holding today.
    click(history, "todayButton");
    EXPECT_EQ(history.titleLabel()->text(), "December 2026");

    // Saturday 5 December: 1440 minutes of the Saturday peak.
    const double x = 720 + (10080 - 720) / 31.0 * 4.5;
    history.hoverAt(x);
    EXPECT_TRUE(history.hoverLabel()->text().startsWith("Sat 2026-12-05: "))
        << history.hoverLabel()->text().toStdString();
    EXPECT_TRUE(history.hoverLabel()->text().contains("in 1440 minutes"));
}

TEST_F(HistoryWindowTest, FollowsTodayAsMinutesAreStored) {
    HistoryWindow& history = open();
    // No packets are heard during these ticks, so the total must not change while one minute is
    // added.
    const std::int64_t before = history.form().figures().totalPackets;
    clock.setTime(11, 1, 5);
    window->form().timer2Tick();
    clock.setTime(11, 1, 57);
    window->form().timer2Tick();
    // The minute of 11:01 (no packets heard) is in the graph now.
    int minutes = 0;
    for (const HistoryBucket& bucket : history.form().figures().buckets)
        minutes += bucket.minutes;
    // The 660 filled minutes from 00:00 to 10:59 plus the stored 11:01 give 11 × 60 + 1.
    EXPECT_EQ(minutes, 11 * 60 + 1);
    EXPECT_EQ(history.form().figures().totalPackets, before);
}

TEST_F(HistoryWindowTest, ExportsTheShownSpan) {
    HistoryWindow& history = open();
    click(history, "exportButton");
    auto* dialog = history.findChild<QFileDialog*>("exportHistoryCsvDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    const fs::path chosen = folder / "today.csv";
    dialog->selectFile(QString::fromStdString(chosen.string()));
    static_cast<QDialog*>(dialog)->accept();
    // The dialog is accepted with the chosen file, and the window writes the shown day there.
    const std::string text = testing::readFile(chosen);
    EXPECT_EQ(text.rfind("Time,Packets,Top User,Top Total,Busy %,Hop 0,", 0), 0u);
    // 10:59 is the last filled minute of today.
    EXPECT_NE(text.find("\r\n10:59,"), std::string::npos);
    EXPECT_EQ(history.statusLabel()->text(), "Exported as CSV");
}

TEST_F(HistoryWindowTest, AMonthScreenshot) {
    HistoryWindow& history = open();
    history.spanChoice()->setCurrentText("Month");
    click(history, "previousButton");
    // One step back from December is November, 30 columns wide, so 20.5 columns in hovers over 21
    // November.
    history.hoverAt(720 + (10080 - 720) / 30.0 * 20.5);
    const QPixmap shot = history.grab();
    EXPECT_FALSE(shot.isNull());
    if (const char* dir = getenv("BREMORA_SCREENSHOT_DIR"))
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(dir) + "/history-window.png"));
}

// A day of minutes: the bars stay readable under the thin busy line, the level names
// clear of the hour labels.
TEST_F(HistoryWindowTest, ADayScreenshot) {
    HistoryWindow& history = open();
    // Stepping back from today on the day span shows Saturday, the day with the peak.
    click(history, "previousButton");
    EXPECT_EQ(history.titleLabel()->text(), "Sat 2026-12-12");
    const QPixmap shot = history.grab();
    EXPECT_FALSE(shot.isNull());
    if (const char* dir = getenv("BREMORA_SCREENSHOT_DIR"))
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(dir) + "/history-day.png"));
}

}  // namespace
}  // namespace bremora::gui
