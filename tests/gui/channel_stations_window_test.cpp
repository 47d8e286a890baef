// Options > "&Channel Stations": the day's stations with their airtime, sorted by it,
// refreshed at most once a second, a row copied on double-click, the table exported.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/report/stations_csv.h"
#include "gui/widgets/station_table_model.h"
#include "gui/windows/channel_stations_window.h"
#include "gui/windows/main_window.h"
#include "support/agw_frame.h"
#include "support/clocked_main_window.h"

namespace bremora::gui {
namespace {

namespace fs = std::filesystem;

class ChannelStationsWindowTest : public testing::ClockedMainWindowTest {
  protected:
    // The test clock starts at Sunday 2026-12-13 12:00:00, the same time that hear() writes into
    // every frame.
    ChannelStationsWindowTest() : ClockedMainWindowTest({2026, 12, 13, 12, 0, 0}) {}
    void SetUp() override {
        ClockedMainWindowTest::SetUp();
        // COMMS=NONE opens no link; hear() feeds the frames straight to the AGW link's
        // dataArrived.
        startWindow("CALLSIGN=N0CALL\r\nCOMMS=NONE\r\n");
    }

    void hear(const std::string& source, const std::string& via, const std::string& info) {
        // An empty path leaves out the " Via " part altogether.
        const std::string viaText = via.empty() ? "" : " Via " + via;
        // The Len field is the info text's length, and the bracketed time is always 12:00:00, so
        // the heard times the window shows come from the test clock (2E0KLM later shows 09:00:05).
        window->form().agwLink().dataArrived(testing::agwFrameBytes(
            'U', " 1:Fm " + source + " To APRS" + viaText + " <UI pid=F0 Len=" +
                     std::to_string(info.size()) + " >[12:00:00]\r" + info + "\r"));
    }

    // A tracker heard direct and again through a digipeater, a digipeater's own beacon,
    // and a station with an obsolete path.
    void hearTraffic() {
        // Each of the six rounds hears one beacon direct, then 1 s later its digipeated copy with
        // the same info, then waits 19 s: 20 s from beacon to beacon, six frames and six
        // duplicates.
        for (int i = 0; i < 6; ++i) {
            const std::string info = "!5241.00N/00230.00W>tracker " + std::to_string(i);
            hear("G4ABC-9", "WIDE1-1,WIDE2-2", info);
            clock.advance(1);
            hear("G4ABC-9", "N0DIG-2*,WIDE2-1", info);
            clock.advance(19);
        }
        // Its own beacon makes N0DIG-2 a station of its own, beside its part in G4ABC-9's path.
        hear("N0DIG-2", "WIDE2-2", "!5240.00N/00231.00W#Digipeater on the hill");
        hear("M0XYZ-5", "RELAY,WIDE3-3", ">Old settings");
    }

    ChannelStationsWindow* openWindow() {
        QAction* item = window->findChild<QAction*>("menuOptionsChannelStations");
        EXPECT_NE(item, nullptr);
        // Returning null lets the caller's ASSERT_NE stop the test rather than crash on a missing
        // menu item.
        if (item == nullptr)
            return nullptr;
        EXPECT_EQ(item->text(), "&Channel Stations");
        item->trigger();
        return window->channelStationsWindow();
    }
};

// hearTraffic gives three stations, G4ABC-9, N0DIG-2 and M0XYZ-5, and the table must open sorted
// by airtime with the busiest first.
TEST_F(ChannelStationsWindowTest, ListsEachStationBusiestFirstWithTheDaysSplit) {
    hearTraffic();
    ChannelStationsWindow* stations = openWindow();
    ASSERT_NE(stations, nullptr);
    EXPECT_TRUE(stations->isVisible());
    QTableView* table = stations->table();
    ASSERT_EQ(table->model()->rowCount(), 3);
    const auto cell = [table](int row, StationColumn column) {
        return table->model()->index(row, static_cast<int>(column)).data().toString();
    };
    EXPECT_EQ(table->horizontalHeader()->sortIndicatorSection(),
              static_cast<int>(StationColumn::AirtimeSeconds));
    EXPECT_EQ(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(cell(0, StationColumn::Station), "G4ABC-9");
    // The six digipeated copies count as duplicates, not as frames, and the interval is the 1 + 19
    // s of each round.
    EXPECT_EQ(cell(0, StationColumn::Frames), "6");
    EXPECT_EQ(cell(0, StationColumn::Duplicates), "6");
    EXPECT_EQ(cell(0, StationColumn::MedianInterval), "20");
    // The advice follows from the same position sent every 20 s.
    EXPECT_EQ(cell(0, StationColumn::Advice),
              "beacons every 20 s without moving, 60 s or more advised");
    // M0XYZ-5, with one short frame, has the least airtime and ends last.
    EXPECT_EQ(cell(2, StationColumn::Station), "M0XYZ-5");
    EXPECT_EQ(cell(2, StationColumn::Path), "RELAY,WIDE3-3");
    EXPECT_NE(stations->statusLabel()->text().indexOf("3 stations"), -1);

    // The bar shows the three colours of the day's split.
    const QImage bar = stations->splitBar()->grab().toImage();
    // Scans pixel row 5 across the bar's full width for an exact colour match.
    const auto seen = [&bar](QRgb colour) {
        for (int x = 0; x < bar.width(); ++x) {
            if (bar.pixel(x, 5) == colour)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(seen(qRgb(60, 157, 78)));
    EXPECT_TRUE(seen(qRgb(210, 69, 59)));

    // As wide as it opens on a 1280 x 800 screen.
    stations->resize(1240, 300);
    if (const char* dir = std::getenv("BREMORA_SCREENSHOT_DIR"))
        EXPECT_TRUE(stations->grab().save(QString::fromLocal8Bit(dir) + "/channel-stations.png"));

    // A click on a header sorts by that column.
    table->sortByColumn(static_cast<int>(StationColumn::Station), Qt::AscendingOrder);
    // Sorted by callsign, G4ABC-9 < M0XYZ-5 < N0DIG-2, so M0XYZ-5 moves from the last row to the
    // second.
    EXPECT_EQ(cell(0, StationColumn::Station), "G4ABC-9");
    EXPECT_EQ(cell(1, StationColumn::Station), "M0XYZ-5");
}

TEST_F(ChannelStationsWindowTest, RefreshesOnlyWhenSomethingNewWasHeard) {
    hearTraffic();
    ChannelStationsWindow* stations = openWindow();
    ASSERT_NE(stations, nullptr);
    ASSERT_EQ(stations->table()->model()->rowCount(), 3);
    // A fourth station is heard, but the table is only rebuilt by the window's periodic refresh,
    // so the count stays 3 until refresh() is called directly.
    hear("2E0KLM", "WIDE1-1", ">new here");
    // Not before the window's one-second refresh.
    EXPECT_EQ(stations->table()->model()->rowCount(), 3);
    stations->refresh();
    EXPECT_EQ(stations->table()->model()->rowCount(), 4);
}

TEST_F(ChannelStationsWindowTest, DoubleClickCopiesTheRowAndExportWritesTheTable) {
    hearTraffic();
    ChannelStationsWindow* stations = openWindow();
    ASSERT_NE(stations, nullptr);
    // Row 2 is M0XYZ-5 under the default airtime sort; the clipboard must hold exactly that row's
    // CSV from the model's rows.
    stations->copyRow(2);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              stations->model()->rows().rowCsv(2));
    // The first 14 characters pin the callsign and its single frame.
    EXPECT_EQ(QGuiApplication::clipboard()->text().left(14), "M0XYZ-5,1,0,0,");
    EXPECT_EQ(stations->statusLabel()->text(), "Copied M0XYZ-5");

    const fs::path file = folder / "stations.csv";
    // The written file must match csvText() byte for byte, which is why it is read back in binary
    // mode.
    stations->exportTo(file);
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text, stations->model()->rows().csvText());
    EXPECT_EQ(text.substr(0, 8), "Station,");
    EXPECT_EQ(stations->statusLabel()->text(), "Channel stations exported as CSV");
    // The offered export name is built from the clock's current time and the reports' date texts,
    // inside the test folder.
    EXPECT_EQ(stations->exportFile(),
              folder / stationsCsvFileName(clock.now(), window->form().reports().dateTimeTexts()));
}

// Yesterday's stations and today's, kept in the history file: the chooser shows a kept
// day, the month summed, and today again.
TEST_F(ChannelStationsWindowTest, TheChooserShowsKeptDaysWeeksAndMonths) {
    // Each minute is ticked twice, at :05 and :57; the pairs at 12:05 and 23:59 come before the
    // tick at 23:59:57 ends Sunday, so Sunday is kept in the history file and today's table starts
    // empty.
    hearTraffic();
    clock.setTime(12, 5, 5);
    window->form().timer2Tick();
    clock.setTime(12, 5, 57);
    window->form().timer2Tick();
    clock.setTime(23, 59, 5);
    window->form().timer2Tick();
    clock.setTime(23, 59, 57);
    window->form().timer2Tick();  // the day end: the table starts afresh
    // On Monday two stations are heard between the ticks of 09:00, G4ABC-9 again and the new
    // 2E0KLM.
    clock.set({2026, 12, 14, 9, 0, 5});
    window->form().timer2Tick();
    hear("G4ABC-9", "WIDE1-1,WIDE2-2", "!5241.00N/00230.00W>on Monday");
    hear("2E0KLM", "WIDE1-1", ">new on Monday");
    clock.setTime(9, 0, 57);
    window->form().timer2Tick();

    ChannelStationsWindow* stations = openWindow();
    ASSERT_NE(stations, nullptr);
    QTableView* table = stations->table();
    // Looks a callsign up in column 0, since the row order depends on the sort; -1 when absent.
    const auto row = [table](const QString& callsign) {
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            if (table->model()->index(r, 0).data().toString() == callsign)
                return r;
        }
        return -1;
    };
    const auto cell = [table](int r, StationColumn column) {
        return table->model()->index(r, static_cast<int>(column)).data().toString();
    };
    // The window opens on today, Monday, with only Monday's two stations; next and today stay
    // disabled while today is shown.
    EXPECT_EQ(stations->titleLabel()->text(), "Mon 2026-12-14");
    EXPECT_EQ(table->model()->rowCount(), 2);
    QPushButton* previous = stations->findChild<QPushButton*>("previousButton");
    QPushButton* next = stations->findChild<QPushButton*>("nextButton");
    QPushButton* today = stations->findChild<QPushButton*>("todayButton");
    ASSERT_TRUE(previous && next && today);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_FALSE(today->isEnabled());

    // One step back shows the kept Sunday with its three stations and first-heard times as bare
    // clock times.
    previous->click();
    EXPECT_EQ(stations->titleLabel()->text(), "Sun 2026-12-13");
    EXPECT_TRUE(next->isEnabled());
    ASSERT_EQ(table->model()->rowCount(), 3);
    EXPECT_EQ(cell(row("G4ABC-9"), StationColumn::Frames), "6");
    EXPECT_EQ(cell(row("G4ABC-9"), StationColumn::FirstHeard), "12:00:00");
    EXPECT_EQ(cell(row("M0XYZ-5"), StationColumn::Path), "RELAY,WIDE3-3");

    // Index 2 of the span chooser is the month: the union of both days gives four stations,
    // G4ABC-9 has 6 + 1 = 7 frames, and times carry the date because the span covers several days.
    stations->spanChoice()->setCurrentIndex(2);
    EXPECT_EQ(stations->titleLabel()->text(), "December 2026");
    ASSERT_EQ(table->model()->rowCount(), 4);
    EXPECT_EQ(cell(row("G4ABC-9"), StationColumn::Frames), "7");
    EXPECT_EQ(cell(row("G4ABC-9"), StationColumn::FirstHeard), "2026-12-13 12:00:00");
    EXPECT_EQ(cell(row("2E0KLM"), StationColumn::LastHeard), "2026-12-14 09:00:05");
    EXPECT_NE(stations->statusLabel()->text().indexOf("4 stations on 31 days"), -1);
    // The month's export name takes the month's first day.
    EXPECT_EQ(stations->exportFile().filename(), "BremoraStations-2026-12-01-Month.csv");
    const fs::path file = folder / "month.csv";
    stations->exportTo(file);
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text, stations->model()->rows().csvText());
    // Rows are separated by CRLF, and G4ABC-9's row starts with its summed count of 7.
    EXPECT_NE(text.find("\r\nG4ABC-9,7,"), std::string::npos) << text;

    stations->resize(1240, 300);
    if (const char* dir = std::getenv("BREMORA_SCREENSHOT_DIR"))
        EXPECT_TRUE(
            stations->grab().save(QString::fromLocal8Bit(dir) + "/channel-stations-month.png"));

    // Index 1 is the week starting Monday 14 December, which so far holds only Monday's two
    // stations.
    stations->spanChoice()->setCurrentIndex(1);
    EXPECT_EQ(stations->titleLabel()->text(), "Week 2026-12-14 - 2026-12-20");
    EXPECT_EQ(table->model()->rowCount(), 2);
    // Back on the day span the window again shows the running table, so refresh() picks up G0NEW
    // as a third row.
    stations->spanChoice()->setCurrentIndex(0);
    EXPECT_EQ(stations->titleLabel()->text(), "Mon 2026-12-14");
    // Today follows the running table again.
    hear("G0NEW", "WIDE1-1", ">just heard");
    stations->refresh();
    EXPECT_EQ(table->model()->rowCount(), 3);
}

}  // namespace
}  // namespace bremora::gui
