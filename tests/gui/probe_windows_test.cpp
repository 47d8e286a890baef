// The probe windows opened from the main window, fed by probe traffic through the
// packet engine link with a hand-moved clock.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "gui/graphs/probe_graph_panel.h"
#include "gui/windows/debug_window.h"
#include "gui/windows/main_window.h"
#include "gui/windows/probe_stats_window.h"
#include "support/agw_frame.h"
#include "support/clocked_main_window.h"

namespace bremora::gui {
namespace {

namespace fs = std::filesystem;

// One monitored frame as the packet engine sends it: 36-byte header, then the data.
std::string engineFrame(const std::string& data) {
    return testing::agwFrameBytes('U', data);
}

// hops is what column 10 of the statistics grid should show. Here it equals the number of
// digipeaters in via.
struct Prober {
    const char* callsign;
    const char* via;  // "" for a direct probe
    int hops;
};

// Several stations at different hop counts, each announcing 4 probes an hour.
const Prober kProbers[] = {{"N0DIR-1", "", 0},
                           {"N0ONE-2", "N0DIG-2*", 1},
                           {"N0TWO-3", "N0DIG-2*,N0DIG-3*", 2},
                           {"N0THR-4", "N0DIG-2,N0DIG-3,N0DIG-4*", 3}};

class ProbeWindowsTest : public testing::ClockedMainWindowTest {
  protected:
    // The clock starts at 06:00, so minute_ 0 is 06:00 and the 07:30 clicked later is minute_ 90.
    ProbeWindowsTest() : ClockedMainWindowTest({2026, 12, 13, 6, 0, 0}) {}
    void SetUp() override {
        ClockedMainWindowTest::SetUp();
        // With COMMS=NONE, packets arrive only through the calls to dataArrived made here.
        startWindow("CALLSIGN=N0CALL\r\nCOMMS=NONE\r\n");
    }

    void probe(const Prober& prober) {
        // Adds the " Via " part only when via is not empty, checked through its first character.
        const std::string via = *prober.via ? std::string(" Via ") + prober.via : std::string();
        // The monitored header line and the position report are fed to the link as if the engine
        // had sent them.
        window->form().agwLink().dataArrived(
            engineFrame(std::string(" 1:Fm ") + prober.callsign + " To APRS" + via +
                        " <UI pid=F0 Len=40 >[12:00:40]\r"
                        "=5241.00N/00230.00W#PHG50304/Probe Enabled\r"));
    }

    // Runs the clock minute by minute; the probes of station s come every 15 minutes,
    // station s misses every (s + 2)th of them, and station 2 falls silent for two
    // hours after the first five.
    void runMinutes(int minutes) {
        for (int i = 0; i < minutes; ++i) {
            // Each pass covers 5 + 52 + 3 = 60 seconds, and probes arrive 5 seconds into the
            // minute.
            clock.advance(5);
            for (std::size_t s = 0; s < std::size(kProbers); ++s) {
                // Slot is the quarter hour. Station 0 skips odd slots and station 1 skips slots 1,
                // 4, 7 and so on. Station s probes at minute s of each quarter.
                const int slot = minute_ / 15;
                // Station 2 is silent from minute 300 to 419, which is 11:00 to 12:59.
                const bool silent = s == 2 && minute_ >= 300 && minute_ < 420;
                if (minute_ % 15 == static_cast<int>(s) && slot % static_cast<int>(s + 2) != 1 &&
                    !silent)
                    probe(kProbers[s]);
            }
            window->form().timer2Tick();  // arms the roll-over
            clock.advance(52);
            window->form().timer2Tick();  // closes the minute
            clock.advance(3);
            // minute_ counts minutes since the clock's start and drives the schedule above.
            ++minute_;
        }
    }

    int minute_ = 0;
};

void saveScreenshot(QWidget* widget, const char* name) {
    const char* folder = std::getenv("BREMORA_SCREENSHOT_DIR");
    // Screenshots are saved only when the environment variable names a folder.
    if (folder == nullptr)
        return;
    widget->grab().save(QString::fromLocal8Bit(folder) + "/" + name);
}

TEST_F(ProbeWindowsTest, TheMenuItemsAreEnabled) {
    EXPECT_TRUE(window->probeStatsAction()->isEnabled());
    EXPECT_TRUE(window->debugAction()->isEnabled());
}

TEST_F(ProbeWindowsTest, DisplayProbeStatsDiscardsTheOpenWindowAndOpensAFreshOne) {
    window->probeStatsAction()->trigger();
    QPointer<ProbeStatsWindow> first = window->probeStatsWindow();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    // Unchecks bucket 2 in the first window so the test can show that a fresh window starts with
    // every bucket checked again.
    first->form().legendClicked(2, false);
    window->probeStatsAction()->trigger();
    // The old window is gone at once, without any posted events being delivered.
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(window->probeStatsWindow(), nullptr);
    EXPECT_TRUE(window->probeStatsWindow()->form().legend()[2]);
}

TEST_F(ProbeWindowsTest, TheDebugWindowFollowsTheCheckMarkBothWays) {
    window->debugAction()->trigger();
    EXPECT_TRUE(window->debugAction()->isChecked());
    QPointer<DebugWindow> debug = window->debugWindow();
    ASSERT_FALSE(debug.isNull());
    EXPECT_EQ(debug->windowTitle(), "Debug");

    debug->close();
    // Closing deletes the window later, so DeferredDelete events are delivered before the check
    // mark is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(debug.isNull());
    EXPECT_FALSE(window->debugAction()->isChecked());

    window->debugAction()->trigger();
    debug = window->debugWindow();
    ASSERT_FALSE(debug.isNull());
    window->debugAction()->trigger();
    // Triggering the checked action again destroys the window at once and removes the check mark.
    EXPECT_TRUE(debug.isNull());
    EXPECT_FALSE(window->debugAction()->isChecked());
}

TEST_F(ProbeWindowsTest, DebugCountersChangeOnlyForAKnownStationsCountedProbe) {
    window->debugAction()->trigger();
    DebugWindow* debug = window->debugWindow();
    ASSERT_NE(debug, nullptr);
    const Prober& prober = kProbers[1];

    // The first probe from an unknown station shows in the raw and decoded fields but leaves the
    // counters blank.
    probe(prober);  // a new station
    // The header line as the decoder cut it, then the information field on its own line.
    EXPECT_TRUE(debug->rawPacketField()->text().startsWith("m N0ONE-2 To APRS Via N0DIG-2*"))
        << debug->rawPacketField()->text().toStdString();
    EXPECT_TRUE(debug->rawPacketField()->text().contains("\n=5241.00N/00230.00W#PHG50304/"));
    EXPECT_TRUE(debug->decodedField()->text().startsWith("Callsign -> N0ONE-2"));
    EXPECT_EQ(debug->counterField(0)->text(), "");

    clock.advance(15 * 60);
    // Fifteen minutes later, the second probe is counted. The counters show two probes of two due
    // and 100 percent, with the latest and first probe times.
    probe(prober);  // counts: 2 of 2 due
    EXPECT_EQ(debug->counterField(0)->text(), "2");
    EXPECT_EQ(debug->counterField(1)->text(), "2026-12-13 06:15:00");
    EXPECT_EQ(debug->counterField(2)->text(), "2");
    EXPECT_EQ(debug->counterField(3)->text(), "100");
    EXPECT_EQ(debug->counterField(4)->text(), "2026-12-13 06:00:00");

    clock.advance(60);
    debug->rawPacketField()->clear();
    // A probe one minute after the last still reaches the raw field, but the last-counted time
    // does not move.
    probe(prober);  // a repeat within 5 minutes
    EXPECT_FALSE(debug->rawPacketField()->text().isEmpty());
    EXPECT_EQ(debug->counterField(1)->text(), "2026-12-13 06:15:00");

    // Received text is never taken for markup.
    for (QLabel* label : debug->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

TEST_F(ProbeWindowsTest, ADayOfProbesShowsInTheStatisticsWindow) {
    window->debugAction()->trigger();
    // Fourteen hours of simulated minutes, from 06:00 to 20:00.
    runMinutes(14 * 60);
    window->probeStatsAction()->trigger();
    ProbeStatsWindow* stats = window->probeStatsWindow();
    ASSERT_NE(stats, nullptr);

    QTableView* grid = stats->stationGrid();
    // One row per prober, in the order of kProbers.
    ASSERT_EQ(grid->model()->rowCount(), static_cast<int>(std::size(kProbers)));
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        EXPECT_EQ(grid->model()->index(row, 0).data().toString().trimmed(), kProbers[row].callsign);
        EXPECT_EQ(grid->model()->index(row, 10).data().toString(),
                  QString::number(kProbers[row].hops));
        // Column 8 shows the 4 probes an hour that each station announces.
        EXPECT_EQ(grid->model()->index(row, 8).data().toString(), "4");
    }

    // A line in each used bucket's colour somewhere in the day.
    const QImage& image = stats->graphPanel()->canvas().image();
    // One colour for each bucket the probers fill, hops 0 to 3.
    for (QColor colour :
         {QColor(255, 255, 255), QColor(0, 255, 255), QColor(255, 0, 255), QColor(255, 255, 0)}) {
        bool found = false;
        for (int x = 0; x < image.width() && !found; ++x) {
            for (int y = 0; y < image.height() && !found; ++y)
                found = image.pixelColor(x, y) == colour;
        }
        EXPECT_TRUE(found) << colour.name().toStdString();
    }

    // 250 + 4.2 × 450 = 2140 twips marks minute 450, which is 07:30. The extra 2 twips stay inside
    // that minute.
    stats->form().graphPointerMoved(250 + 4.2 * (7 * 60 + 30) + 2);
    stats->form().graphClicked();
    EXPECT_TRUE(stats->rawPanel()->isVisible());
    // More than 300 minutes of the fourteen hours hold data.
    EXPECT_GT(stats->minuteGrid()->model()->rowCount(), 300);
    ASSERT_EQ(stats->minuteStations()->count(), 9);
    // Bucket 1's line names the one-hop station, with its callsign padded before the percentage.
    EXPECT_TRUE(stats->minuteStations()->item(1)->text().startsWith("1, N0ONE-2  ("));
    EXPECT_EQ(stats->minuteLabel()->text(), "Probe Data - 07:30");
    EXPECT_FALSE(window->debugWindow()->counterField(0)->text().isEmpty());

    // Lets pending paints finish before the windows are grabbed.
    QTest::qWait(50);
    saveScreenshot(stats, "probe-stats.png");
    saveScreenshot(window->debugWindow(), "debug-window.png");
}

}  // namespace
}  // namespace bremora::gui
