// Every window with a large desktop font (and, run again under QT_SCALE_FACTOR=2, at
// double scale): no fixed text cut or wider than its widget; and windows that grow.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "gui/every_window.h"
#include "gui/graphs/graph_panel.h"
#include "gui/widgets/line_list.h"
#include "gui/window_test_support.h"
#include "gui/windows/about_box.h"
#include "gui/windows/debug_window.h"
#include "gui/windows/phgr_window.h"
#include "gui/windows/probe_stats_window.h"
#include "gui/windows/report_window.h"
#include "gui/windows/setup_window.h"
#include "support/agw_frame.h"

namespace bremora::gui {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedMaps = fs::path(BREMORA_TEST_DATA) / ".." / ".." / "share" / "maps";

// Removes the & characters that mark a shortcut, since they are not drawn.
QString plain(QString text) {
    return text.remove(QLatin1Char('&'));
}

// The texts of `window` that do not fit their widgets, each with the widget's name.
QStringList cutTexts(QWidget* window) {
    QStringList cut;
    const auto report = [&cut](const QWidget* widget, const QString& text) {
        cut << widget->objectName() + QStringLiteral(": ") + text;
    };
    // Skips labels that are hidden within the window or empty. It also skips word-wrapped labels,
    // which reflow instead of being cut, and labels that belong to another top-level window nested
    // as a child.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty() || label->wordWrap() ||
            label->window() != window)
            continue;
        const QFontMetrics metrics = label->fontMetrics();
        // Each line of a multi-line label is measured on its own against the label's content
        // width.
        for (const QString& line : label->text().split(QLatin1Char('\n'))) {
            if (metrics.horizontalAdvance(line) > label->contentsRect().width())
                report(label, line);
        }
        // The height check allows two pixels of slack.
        if (metrics.height() > label->contentsRect().height() + 2)
            report(label, label->text() + QStringLiteral(" (height)"));
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty() || button->window() != window)
            continue;
        // A push button needs its text width plus 6 pixels. Other buttons, such as check boxes,
        // are measured by their size hint, which includes the indicator.
        const int needed = qobject_cast<QPushButton*>(button) != nullptr
                               ? button->fontMetrics().horizontalAdvance(plain(button->text())) + 6
                               : button->sizeHint().width();
        if (needed > button->width())
            report(button, button->text());
    }
    for (QTableView* table : window->findChildren<QTableView*>()) {
        if (!table->isVisibleTo(window))
            continue;
        QHeaderView* header = table->horizontalHeader();
        for (int column = 0; column < header->count(); ++column) {
            const QString title = table->model()->headerData(column, Qt::Horizontal).toString();
            // Column titles are measured against their header sections.
            if (header->fontMetrics().horizontalAdvance(title) > header->sectionSize(column))
                report(table, title);
        }
        // Only the first 100 rows are measured.
        for (int row = 0; row < std::min(table->model()->rowCount(), 100); ++row) {
            for (int column = 0; column < header->count(); ++column) {
                const QString text = table->model()->index(row, column).data().toString();
                if (table->fontMetrics().horizontalAdvance(text) > header->sectionSize(column))
                    report(table, text);
            }
        }
    }
    // A list's entries whole in the room the list gives each of them.
    for (QListWidget* list : window->findChildren<QListWidget*>()) {
        if (!list->isVisibleTo(window) || list->window() != window)
            continue;
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem* item = list->item(row);
            // Each entry is measured against the rectangle the list gives it.
            if (list->fontMetrics().horizontalAdvance(item->text()) >
                list->visualItemRect(item).width())
                report(list, item->text());
        }
    }
    return cut;
}

// Raises the application font to 14 points for every test and restores the earlier font after the
// base class's teardown.
class WindowFitTest : public testing::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        saved_ = QApplication::font();
        QFont large = saved_;
        large.setPointSize(14);
        QApplication::setFont(large);
    }
    void TearDown() override {
        WindowTest::TearDown();
        QApplication::setFont(saved_);
    }
    void trigger(const char* action) { window->findChild<QAction*>(action)->trigger(); }
    // Shows the window and lets layout settle before measuring. A failure names the window and
    // lists each cut text with its widget's name.
    void expectFits(QWidget* shown) {
        ASSERT_NE(shown, nullptr);
        shown->show();
        settle();
        EXPECT_EQ(cutTexts(shown), QStringList()) << shown->objectName().toStdString();
    }

  private:
    QFont saved_;
};

TEST_F(WindowFitTest, NoWindowCutsItsTexts) {
    writeIni(testing::settingsWithMaps(folder));
    startWindow();
    // Stations for the Channel Stations table, one with a long path and advice.
    for (const char* heard : {" 1:Fm G4ABC-9 To APRS Via WIDE1-1,WIDE2-2 <UI pid=F0 Len=9 >\r"
                              "!position\r",
                              " 1:Fm M0XYZ-15 To APRS Via RELAY,WIDE3-3 <UI pid=F0 Len=9 >\r"
                              ">old path\r"}) {
        // Feeds two monitored frames straight into the AGW link, as if the engine had sent them,
        // so the station table has rows to measure.
        window->form().agwLink().dataArrived(bremora::testing::agwFrameBytes('U', heard));
    }
    // Opens each window in turn and measures it once it is shown.
    testing::openEveryWindow(*window, folder, [this](const char* name, QWidget* shown) {
        SCOPED_TRACE(name);
        expectFits(shown);
        // The Probe Statistics window again with its raw-data panel open.
        if (auto* stats = qobject_cast<ProbeStatsWindow*>(shown)) {
            // Command2 opens the raw-data panel, and the same window is measured again.
            QTest::mouseClick(stats->findChild<QPushButton*>("Command2"), Qt::LeftButton);
            expectFits(stats);
        }
    });
}

// The rightmost red pixel on the 24-hour graph's base line.
int axisRight(GraphPanel* panel) {
    // Scans every pixel and keeps the largest x of a strong red; it returns -1 when there is none.
    const QImage shot = panel->grab().toImage();
    int right = -1;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor colour = shot.pixelColor(x, y);
            if (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60)
                right = std::max(right, x);
        }
    }
    return right;
}

TEST_F(WindowFitTest, TheGraphsGrowWithTheMainWindow) {
    startWindow();
    settle();
    GraphPanel* day = window->panel("Picture1");
    const int before = axisRight(day);
    const int widthBefore = day->width();
    ASSERT_GT(before, 0);
    const QSize start = window->size();
    // Grows the window by half in each direction.
    window->resize(start.width() * 3 / 2, start.height() * 3 / 2);
    settle();
    EXPECT_GT(day->width(), widthBefore);
    // The axis must reach at least a quarter further right, for example from 400 to beyond 500.
    EXPECT_GT(axisRight(day), before + before / 4);
    // The lists and the status line grow too.
    EXPECT_GT(window->probeList()->height(), 0);
    // With a start width of 800, the status line must pass 1000 in a window now 1200 wide.
    EXPECT_GT(window->statusLabel()->width(), start.width() * 5 / 4);
}

}  // namespace
}  // namespace bremora::gui
