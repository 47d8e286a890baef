/*
 * Drives ProbeStatsForm against a recording view and an in-memory MinuteStore, then reads back
 * what the form sent to the view. It covers the station grid and graph drawn on opening, and
 * legend boxes that redraw the graph. It also covers a raw-data panel that toggles the window
 * height and fills the minute grid, and pointer positions mapped to minutes whose per-bucket
 * station lines can be listed. The view keeps each call in public fields, and its canvas records
 * the drawing calls, so each test checks state after calling the form.
 */
#include "core/probe/probe_stats_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "support/recording_canvas.h"

namespace bremora {
namespace {

using testing::RecordingCanvas;

class RecordingStatsView : public ProbeStatsView {
  public:
    Canvas& graph() override { return canvas; }
    void showStationGrid(const TextGrid& grid) override { stationGrid = grid; }
    void setLegendChecked(std::size_t bucket, bool checked) override {
        legendSets.push_back({bucket, checked});
    }
    void showRawPanel(bool shown, int windowHeightTwips) override {
        panelShown = shown;
        height = windowHeightTwips;
    }
    void showMinuteGrid(const TextGrid& grid) override {
        minuteGrid = grid;
        ++minuteGridFills;
    }
    void showMinuteStations(const std::vector<std::string>& lines,
                            const std::string& text) override {
        stationLines = lines;
        label = text;
    }
    void showMessage(const std::string& text) override { message = text; }

    // The tests treat one Clear call as one graph redraw, so clearing canvas.calls resets this
    // count to zero.
    int graphDraws() const {
        int clears = 0;
        for (const auto& call : canvas.calls)
            clears += call.kind == RecordingCanvas::Kind::Clear;
        return clears;
    }

    RecordingCanvas canvas;
    std::optional<TextGrid> stationGrid;
    std::vector<std::pair<std::size_t, bool>> legendSets;
    bool panelShown = false;
    int height = 0;
    TextGrid minuteGrid;
    int minuteGridFills = 0;
    std::vector<std::string> stationLines;
    std::string label;
    std::optional<std::string> message;
};

class ProbeStatsFormTest : public ::testing::Test {
  protected:
    // store and view are declared before form, so they are built first and exist when form is
    // constructed from them.
    std::unique_ptr<MinuteStore> store = std::make_unique<MinuteStore>();
    RecordingStatsView view;
    ProbeStatsForm form{view, *store};
};

TEST_F(ProbeStatsFormTest, OpeningFillsTheGridAndDrawsTheGraphWithAnEmptyTable) {
    (*store)[10].hopReliability[1] = 50;
    (*store)[11].hopReliability[1] = 50;
    // Minutes 10 and 11 hold data, but the station table passed is empty, so the grid gets its 11
    // column headers and no rows.
    form.displayProbeStats({});
    ASSERT_TRUE(view.stationGrid);
    EXPECT_EQ(view.stationGrid->columns.size(), 11u);
    EXPECT_TRUE(view.stationGrid->rows.empty());
    EXPECT_EQ(view.graphDraws(), 1);
    EXPECT_EQ(view.canvas.linesOnly().size(), 8u + 24u + 1u);  // grid, hour ticks, the line
    EXPECT_FALSE(form.rawPanelShown());
    for (bool checked : form.legend())
        EXPECT_TRUE(checked);
}

TEST_F(ProbeStatsFormTest, ABucketBoxRedrawsWithoutThatBucket) {
    // Unchecking one box stores the state and redraws the graph once.
    form.legendClicked(3, false);
    EXPECT_FALSE(form.legend()[3]);
    EXPECT_EQ(view.graphDraws(), 1);
}

TEST_F(ProbeStatsFormTest, SelectAllSetsOnlyTheBoxesThatChangeAndRedrawsOnce) {
    form.legendClicked(3, false);
    view.canvas.calls.clear();
    form.selectAllClicked(false);
    // Bucket 3 was already cleared by the click, so only the other eight of the nine buckets are
    // set. legendClicked itself sent nothing to setLegendChecked, or the count would be nine.
    EXPECT_EQ(view.legendSets.size(), 8u);
    for (const auto& [bucket, checked] : view.legendSets) {
        EXPECT_NE(bucket, 3u);
        EXPECT_FALSE(checked);
    }
    EXPECT_EQ(view.graphDraws(), 1);

    view.canvas.calls.clear();
    // Nothing changes the second time, so no box is set and the graph is not redrawn.
    form.selectAllClicked(false);
    EXPECT_EQ(view.graphDraws(), 0);
}

TEST_F(ProbeStatsFormTest, RawDataOpensAndFillsThenCloses) {
    // Opening sets the window to 7380 twips and fills the minute grid. Closing sets 4860 twips and
    // does not refill it.
    form.rawDataClicked();
    EXPECT_TRUE(view.panelShown);
    EXPECT_EQ(view.height, 7380);
    EXPECT_EQ(view.minuteGridFills, 1);
    form.rawDataClicked();
    EXPECT_FALSE(view.panelShown);
    EXPECT_EQ(view.height, 4860);
    EXPECT_EQ(view.minuteGridFills, 1);
}

struct PointerCase {
    double x;
    std::int16_t minute;
};

TEST_F(ProbeStatsFormTest, ThePointerSelectsTheMinuteUnderIt) {
    // The cases fit minute = floor((x - 250) / 4.2), kept only within 0 to 1440. For 525, 275 /
    // 4.2 = 65.5 gives 65. For 6302, 1440.95 gives 1440. For 6303, 1441.2 is past the day, so the
    // result is -1.
    const PointerCase cases[] = {{0, -1},      {249, -1},    {250, 0},   {256, 1},  {525, 65},
                                 {6300, 1440}, {6302, 1440}, {6303, -1}, {6720, -1}};
    for (const auto& c : cases) {
        form.graphPointerMoved(c.x);
        EXPECT_EQ(form.selectedMinute(), c.minute) << c.x;
    }
}

TEST_F(ProbeStatsFormTest, AClickLeftOfTheDayOnlyOpensThePanel) {
    form.graphPointerMoved(100);
    // x 100 maps to minute -1, yet the click still opens and fills the raw panel; it only skips
    // listing stations.
    form.graphClicked();
    EXPECT_TRUE(view.panelShown);
    EXPECT_EQ(view.minuteGridFills, 1);
    EXPECT_TRUE(view.stationLines.empty());
}

TEST_F(ProbeStatsFormTest, AClickOnAnEmptyDayListsNineEmptyBuckets) {
    form.graphPointerMoved(250);
    form.graphClicked();
    EXPECT_TRUE(view.panelShown);
    // With an empty store, each of the nine buckets 0 to 8 gets its number, a comma and a blank,
    // with no station text after them.
    EXPECT_EQ(view.stationLines, (std::vector<std::string>{"0, ", "1, ", "2, ", "3, ", "4, ", "5, ",
                                                           "6, ", "7, ", "8, "}));
    EXPECT_EQ(view.label, "Probe Data - 00:00");
    // A second click leaves the open panel open.
    form.graphClicked();
    EXPECT_TRUE(view.panelShown);
    EXPECT_EQ(view.minuteGridFills, 1);
}

TEST_F(ProbeStatsFormTest, TheEndOfTheDayCanBeChosenAndShowsAs2400) {
    // Minute 1440 can be chosen, and it is labelled 24:00 rather than wrapping to 00:00.
    form.graphPointerMoved(6300);
    form.graphClicked();
    EXPECT_EQ(view.stationLines.size(), 9u);
    EXPECT_EQ(view.label, "Probe Data - 24:00");
}

TEST_F(ProbeStatsFormTest, DoubleClickingTheMinuteGrid) {
    (*store)[8].hopReliability[0] = 100;
    (*store)[65].hopReliability[8] = 40;
    (*store)[65].setHopStationText(8, "N0FAR (40%) ");
    form.rawDataClicked();
    // Only minutes 8 and 65 hold data, so the grid has two rows.
    ASSERT_EQ(view.minuteGrid.rows.size(), 2u);

    // The cases fit data rows counted from 1: row 0 and row 3 (past the two rows) list nothing,
    // while row 2 lists the second row, minute 65, labelled 01:05.
    form.minuteGridDoubleClicked(0);
    EXPECT_TRUE(view.stationLines.empty());
    form.minuteGridDoubleClicked(3);
    EXPECT_TRUE(view.stationLines.empty());

    form.minuteGridDoubleClicked(2);
    ASSERT_EQ(view.stationLines.size(), 9u);
    // Each line is the bucket number, a comma and a blank, then the bucket's station text as
    // stored.
    EXPECT_EQ(view.stationLines[8], "8, N0FAR (40%) ");
    EXPECT_EQ(view.label, "Probe Data - 01:05");
}

TEST_F(ProbeStatsFormTest, DoubleClickingAStationLineShowsItInAMessage) {
    (*store)[65].setHopStationText(2, "N0PRB (100%) ");
    // Fills the station lines for minute 65 directly, without going through the graph or the grid.
    form.displayForm5RawDataList1(65);
    // An index of -1 shows no message; a valid index shows that line's full text.
    form.minuteStationsDoubleClicked(-1);
    EXPECT_FALSE(view.message);
    form.minuteStationsDoubleClicked(2);
    EXPECT_EQ(view.message, "2, N0PRB (100%) ");
}

}  // namespace
}  // namespace bremora
