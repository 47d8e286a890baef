/*
 * Tests the probe statistics window, built over a MinuteStore and a three-entry station array
 * whose third entry is a default station. The window reads the store and the stations when open()
 * constructs it, so each test fills them before calling open(). The tests drive the window with
 * mouse events on its grids, legend boxes, buttons and graph, or call its form() directly. They
 * then check the grid model cells, the legend state, the raw panel's visibility and size, and
 * pixels on the graph canvas.
 */
#include "gui/windows/probe_stats_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <array>
#include <memory>

#include "core/util/date_time.h"
#include "gui/graphs/probe_graph_panel.h"
#include "gui/graphs/twips.h"

namespace bremora::gui {
namespace {

// Builds an in-use station. The direction goes in the fourth phg field, and the hour start and
// last probe are whole seconds 55 minutes apart.
ProbeStation station(const std::string& callsign, float reliability, std::int16_t direction,
                     std::int16_t hops) {
    ProbeStation s;
    s.inUse = true;
    s.callsign = callsign;
    s.reliability = reliability;
    // Direction 0 shows as "Omni" in grid column 6 and 405 shows as an empty cell, as the first
    // test checks.
    s.phg = {25, 160, 3, direction, 4};
    s.hourStart = toSeconds({2026, 12, 13, 9, 5, 0});
    s.lastProbe = toSeconds({2026, 12, 13, 10, 0, 0});
    s.actual = 3;
    s.hops = hops;
    return s;
}

// An item view takes a double-click only on the item that the first press hit.
void doubleClick(QWidget* viewport, QPoint at) {
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

QString cell(QTableView* view, int row, int column) {
    // Reads the display text of a cell. An index outside the model gives an invalid QVariant, so
    // the result is an empty string.
    return view->model()->index(row, column).data().toString();
}

class ProbeStatsWindowTest : public ::testing::Test {
  protected:
    void open() {
        // The window takes the store and the stations by reference, so both must outlive it. A
        // null parent makes it a top-level window.
        window = std::make_unique<ProbeStatsWindow>(nullptr, *store, stations);
        // With delete-on-close off, the unique_ptr stays the only owner. If the window deleted
        // itself on close, the fixture would delete it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
    }

    // Every minute of the day holds data in every bucket.
    void fillDay() {
        // Covers all 1440 minutes of a day. Bucket b holds 10 + 10b, so bucket 3 holds 40 and
        // bucket 4 holds 50, which the pixel checks rely on.
        for (std::size_t m = 0; m < 1440; ++m) {
            for (std::size_t b = 0; b < kHopBuckets; ++b)
                (*store)[m].hopReliability[b] = static_cast<std::int16_t>(10 + 10 * b);
        }
    }

    // Widget x of a twip position on the graph's drawing, at the size the panel has.
    QPoint graphPoint(double xTwips) {
        // Twips are divided by kTwipsPerPixel to get drawing pixels, then scaled by how wide the
        // panel currently shows the drawing. The result is offset by the left edge of the contents
        // rect, and y is a fixed 60.
        const ProbeGraphPanel* panel = window->graphPanel();
        const QRect inner = panel->contentsRect();
        return QPoint(
            inner.left() + static_cast<int>(xTwips / kTwipsPerPixel * panel->drawingScaleX()), 60);
    }

    std::unique_ptr<MinuteStore> store = std::make_unique<MinuteStore>();
    // Only stations in use become grid rows, in array order. The default third entry is left out,
    // which gives two rows.
    std::array<ProbeStation, 3> stations{station("<b>N0ONE</b>", 87.5f, 0, 1),
                                         station("N0TWO", 62.5f, 405, 2), ProbeStation{}};
    std::unique_ptr<ProbeStatsWindow> window;
};

TEST_F(ProbeStatsWindowTest, OpensWithTheGridTheLegendAndTheRawPanelClosed) {
    open();
    EXPECT_EQ(window->windowTitle(), "Probe Statistics");
    QTableView* grid = window->stationGrid();
    EXPECT_EQ(grid->toolTip(), "Probe Data");
    ASSERT_EQ(grid->model()->columnCount(), 11);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->headerData(8, Qt::Horizontal).toString(), "Per Hour");
    // Drawn widths at the least, wider where the text needs it.
    EXPECT_GE(grid->columnWidth(4), px(600));
    EXPECT_GE(grid->columnWidth(8), px(800));
    // The "Per Hour" header text must fit inside its column.
    EXPECT_GT(grid->columnWidth(8),
              grid->horizontalHeader()->fontMetrics().horizontalAdvance("Per Hour"));
    // Received text is shown as it came, never as markup.
    EXPECT_EQ(cell(grid, 0, 0), "<b>N0ONE</b>");
    // Reliability is rounded to a whole percent with ties going to even: 87.5 gives 88 and 62.5
    // gives 62.
    EXPECT_EQ(cell(grid, 0, 1), "88%");
    EXPECT_EQ(cell(grid, 0, 6), "Omni");
    EXPECT_EQ(cell(grid, 1, 1), "62%");
    EXPECT_EQ(cell(grid, 1, 6), "");
    // Column 10 shows the station's hop count.
    EXPECT_EQ(cell(grid, 1, 10), "2");
    for (int column = 0; column < 11; ++column) {
        EXPECT_EQ(
            grid->model()->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignCenter);
    }
    for (std::size_t b = 0; b < kHopBuckets; ++b) {
        // Every legend box starts checked and is captioned with its bucket index.
        EXPECT_TRUE(window->legendBox(b)->isChecked());
        EXPECT_EQ(window->legendBox(b)->text(), QString::number(b));
    }
    EXPECT_EQ(window->selectAllBox()->text(), "Select All Digis");
    EXPECT_TRUE(window->selectAllBox()->isChecked());
    // The raw panel stays hidden until Command2 or a click on the graph opens it.
    EXPECT_FALSE(window->rawPanel()->isVisible());
    EXPECT_EQ(window->graphPanel()->toolTip(), "Click to see more data");
    EXPECT_EQ(window->graphPanel()->captionLabel()->text(), "% Reliability / Digi Hops / 24 Hours");
}

TEST_F(ProbeStatsWindowTest, SelectAllClearsEveryBoxAndOneBoxBringsItsBucketBack) {
    fillDay();
    open();
    // Clicking Select All while it is checked unchecks every legend box.
    QTest::mouseClick(window->selectAllBox(), Qt::LeftButton);
    for (std::size_t b = 0; b < kHopBuckets; ++b)
        EXPECT_FALSE(window->legendBox(b)->isChecked()) << b;
    // Checking box 3 alone leaves the form's legend true for bucket 3 only.
    QTest::mouseClick(window->legendBox(3), Qt::LeftButton);
    const HopLegend& legend = window->form().legend();
    for (std::size_t b = 0; b < kHopBuckets; ++b)
        EXPECT_EQ(legend[b], b == 3) << b;
    // Bucket 3's yellow line runs across the drawing; bucket 4's black one is gone.
    const QImage& image = window->graphPanel()->canvas().image();
    // The x position is minute 720 at 4.2 twips per minute from a left edge of 250. The y position
    // is 1660 minus 14 twips per percent: bucket 3's 40 lands at 1100 and bucket 4's 50 at 960.
    EXPECT_EQ(image.pixelColor(px(250 + 4.2 * 720), px(1660 - 14 * 40)), QColor(255, 255, 0));
    EXPECT_NE(image.pixelColor(px(250 + 4.2 * 720), px(1660 - 14 * 50)), QColor(0, 0, 0));
}

TEST_F(ProbeStatsWindowTest, RawDataOpensThePanelAndADoubleClickedRowListsItsMinute) {
    (*store)[65].hopReliability[2] = 67;
    (*store)[65].setHopStationText(2, "N0TWO (67%) ");
    (*store)[700].hopReliability[8] = 50;
    // The data must be in the store before open(), because the window reads it when it is built.
    open();
    const int closedHeight = window->height();
    const int gridHeight = window->stationGrid()->height();
    // Command2 toggles the raw panel each time it is clicked.
    QTest::mouseClick(window->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    EXPECT_TRUE(window->rawPanel()->isVisible());
    // The window grows by the panel; the part above keeps its size.
    EXPECT_GE(window->height(), closedHeight + px(7380 - 4860));
    EXPECT_NEAR(window->stationGrid()->height(), gridHeight, 1);
    QTableView* grid = window->minuteGrid();
    // Only minutes holding data become rows, here minutes 65 and 700. Column 0 is the time and
    // bucket b sits in column b + 1, so bucket 2 is column 3 and bucket 8 is column 9.
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // Minute 65 is 60 + 5, shown as "1:05" in the grid and zero-padded as "01:05" in the label.
    EXPECT_EQ(cell(grid, 0, 0), "1:05");
    EXPECT_EQ(cell(grid, 0, 3), "67%");
    EXPECT_EQ(cell(grid, 1, 9), "50%");
    EXPECT_GE(grid->columnWidth(1), px(840));

    // The header row is no minute.
    QHeaderView* header = grid->horizontalHeader();
    doubleClick(header->viewport(), QPoint(header->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(window->minuteStations()->count(), 0);

    const QRect row = grid->visualRect(grid->model()->index(0, 0));
    doubleClick(grid->viewport(), row.center());
    // Nine lines, each prefixed with its bucket number and a comma.
    ASSERT_EQ(window->minuteStations()->count(), 9);
    EXPECT_EQ(window->minuteStations()->item(2)->text(), "2, N0TWO (67%) ");
    EXPECT_EQ(window->minuteLabel()->text(), "Probe Data - 01:05");

    QTest::mouseClick(window->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    EXPECT_FALSE(window->rawPanel()->isVisible());
    // Closing the panel gives back exactly the height the window had before it opened.
    EXPECT_EQ(window->height(), closedHeight);
}

TEST_F(ProbeStatsWindowTest, GridsAndGraphGrowWithTheWindowAndThePanelStillOpens) {
    fillDay();
    // The third station is replaced before open(), so the grid shows three rows.
    stations[2] = station("MW0PRB-10", 75.0f, 0, 3);
    open();
    QTableView* grid = window->stationGrid();
    // A long callsign is shown whole, not cut to "MW0PR...".
    EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance("MW0PRB-10"));
    const QSize gridBefore = grid->size();
    const int columnBefore = grid->columnWidth(8);
    const int graphBefore = window->graphPanel()->width();
    const QSize start = window->size();

    // The window grows by half. The checks ask for more than a quarter's growth so that margins
    // which do not scale still pass.
    window->resize(start.width() * 3 / 2, start.height() * 3 / 2);
    // Lets the resize and layout events run before the sizes are read.
    QCoreApplication::processEvents();
    EXPECT_GT(grid->width(), gridBefore.width() * 5 / 4);
    EXPECT_GT(grid->height(), gridBefore.height() * 5 / 4);
    EXPECT_GT(grid->columnWidth(8), columnBefore * 5 / 4);
    EXPECT_GT(window->graphPanel()->width(), graphBefore * 5 / 4);

    // The panel opens below at the window's scale and closes back to the same height.
    const int grownHeight = window->height();
    const int gridHeight = grid->height();
    QTest::mouseClick(window->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->rawPanel()->isVisible());
    EXPECT_NEAR(grid->height(), gridHeight, 2);
    // The panel opens at the window's scale, so the height it adds is more than 5/4 of the
    // unscaled panel height.
    EXPECT_GT(window->height(), grownHeight + px(7380 - 4860) * 5 / 4);
    EXPECT_GT(window->minuteGrid()->width(), gridBefore.width() * 5 / 4);
    QTest::mouseClick(window->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->rawPanel()->isVisible());
    EXPECT_NEAR(window->height(), grownHeight, 2);
}

TEST_F(ProbeStatsWindowTest, ClickingTheGraphOpensThePanelAtTheMinuteUnderThePointer) {
    (*store)[65].setHopStationText(0, "N0ONE (88%) ");
    open();
    // Left of the day: the panel opens, no minute is chosen.
    QTest::mouseMove(window->graphPanel(), graphPoint(100));
    QTest::mouseClick(window->graphPanel(), Qt::LeftButton, {}, graphPoint(100));
    EXPECT_TRUE(window->rawPanel()->isVisible());
    EXPECT_EQ(window->minuteStations()->count(), 0);
    EXPECT_EQ(window->minuteLabel()->text(), "Probe Data");

    QTest::mouseMove(window->graphPanel(), graphPoint(525));
    // (525 - 250) / 4.2 is about 65.5, which falls in minute 65, 01:05.
    QTest::mouseClick(window->graphPanel(), Qt::LeftButton, {}, graphPoint(525));
    ASSERT_EQ(window->minuteStations()->count(), 9);
    EXPECT_EQ(window->minuteStations()->item(0)->text(), "0, N0ONE (88%) ");
    EXPECT_EQ(window->minuteLabel()->text(), "Probe Data - 01:05");
}

TEST_F(ProbeStatsWindowTest, ADoubleClickedStationLineShowsAsPlainText) {
    (*store)[65].setHopStationText(1, "<i>N0ONE</i> (88%) ");
    open();
    // Opens the panel and lists minute 65 through the form, without any mouse events.
    window->form().rawDataClicked();
    window->form().displayForm5RawDataList1(65);
    QListWidget* list = window->minuteStations();
    const QRect line = list->visualItemRect(list->item(1));
    doubleClick(list->viewport(), line.center());
    // The message box is a child of the window, so findChild finds it. accept() closes it.
    auto* box = window->findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    // Plain text keeps the "<i>" tags literal instead of rendering them as italics.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), "1, <i>N0ONE</i> (88%) ");
    box->accept();
}

TEST_F(ProbeStatsWindowTest, CloseDiscardsTheWindow) {
    // QPointer becomes null when the window is deleted, which lets the test see the deletion.
    QPointer<ProbeStatsWindow> shown = new ProbeStatsWindow(nullptr, *store, stations);
    shown->show();
    QTest::mouseClick(shown->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    // The deletion is deferred, so pending DeferredDelete events are delivered before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

}  // namespace
}  // namespace bremora::gui
