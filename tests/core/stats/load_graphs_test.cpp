/*
 * Tests for LoadGraphs, which draws onto three recording canvases (day, window and distribution)
 * and reads one Settings. Each test empties a canvas's call log, calls one drawing method, and
 * then compares the recorded calls' kinds, coordinates, pen widths and colours with figures worked
 * out by hand. Table cases pick the method and the canvas through member pointers, so one loop
 * covers all three graphs. Bar heights depend on settings.DIVIDE_BY_FACTOR. The tests change that
 * field between calls and expect each drawing to use the value current at that moment.
 */
#include "core/stats/load_graphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/recording_canvas.h"

namespace bremora {
namespace {

using testing::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

// Public so that table cases can name the canvases by member pointer.
class LoadGraphsTest : public ::testing::Test {
  public:
    // Members are built in declaration order, so the canvases and settings exist before graphs is
    // built from them on the last line.
    RecordingCanvas day;
    RecordingCanvas window;
    RecordingCanvas distribution;
    Settings settings;
    LoadGraphs graphs{day, window, distribution, settings};
};

// ---- Axes ----

struct LabelRun {
    // A run of count labels: label k stands at (x0 + dx*k, y0 + dy*k) and reads firstValue +
    // valueStep*k.
    int count;
    double x0, dx, y0, dy;
    int firstValue, valueStep;
};

// One graph's axes: the method that draws them, the canvas it draws on, the right edge of its grey
// plot box, and its label runs in drawing order.
struct AxesCase {
    const char* name;
    void (LoadGraphs::*draw)();
    RecordingCanvas LoadGraphsTest::*canvas;
    double boxRight;
    std::vector<LabelRun> runs;
};

TEST_F(LoadGraphsTest, AxesPaintGreyPlotThenBlackLabels) {
    // The vertical packet scale shared by the window and day graphs: eight labels at x 30, from
    // "5" at y 1500 up to "40" at y 1500 - 180*7 = 240.
    const LabelRun packetLabels{8, 30, 0, 1500, -180, 5, 5};
    const std::vector<AxesCase> cases = {
        {"distribution",
         &LoadGraphs::drawDistributionAxes,
         &LoadGraphsTest::distribution,
         2500,
         {{10, 100, 220, 1700, 0, 0, 6}}},
        {"window",
         &LoadGraphs::drawWindowAxes,
         &LoadGraphsTest::window,
         2600,
         {{10, 250, 190, 1700, 0, 1, 1}, packetLabels}},
        {"day",
         &LoadGraphs::drawDayAxes,
         &LoadGraphsTest::day,
         6400,
         {{24, 250, 250, 1700, 0, 0, 1}, packetLabels}},
    };
    // The same three checks run for each graph. SCOPED_TRACE names the graph in any failure.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas& canvas = this->*c.canvas;
        // Emptied first, so that only the calls of this one drawing are compared.
        canvas.calls.clear();
        (graphs.*c.draw)();

        // The plot box must be the first call, so the labels are painted over it and not hidden by
        // it.
        ASSERT_FALSE(canvas.calls.empty());
        const auto& box = canvas.calls.front();
        EXPECT_EQ(box.kind, Kind::Box);
        EXPECT_EQ(box.x1, 0);
        EXPECT_EQ(box.y1, 0);
        EXPECT_EQ(box.x2, c.boxRight);
        EXPECT_EQ(box.y2, 1700);
        EXPECT_EQ(box.colour, colours::grey);

        // The expected labels are built run by run. For the distribution graph that gives "0",
        // "6", ... "54" at x 100, 320, ... 2080, all at y 1700.
        std::vector<RecordingCanvas::Call> expected;
        for (const auto& run : c.runs) {
            for (int k = 0; k < run.count; ++k) {
                RecordingCanvas::Call call{};
                call.kind = Kind::Text;
                call.x1 = run.x0 + run.dx * k;
                call.y1 = run.y0 + run.dy * k;
                call.text = std::to_string(run.firstValue + run.valueStep * k);
                expected.push_back(call);
            }
        }
        const auto texts = canvas.textsOnly();
        ASSERT_EQ(texts.size(), expected.size());
        // One box plus the labels and nothing else, so an axes drawing never adds a line.
        EXPECT_EQ(canvas.calls.size(), expected.size() + 1);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, expected[i].text) << i;
            EXPECT_EQ(texts[i].x1, expected[i].x1) << texts[i].text;
            EXPECT_EQ(texts[i].y1, expected[i].y1) << texts[i].text;
            EXPECT_EQ(texts[i].colour, colours::black);
        }
    }
    // On the day graph the packet scale comes after the 24 hour labels, so the last label is 5 +
    // 5*7 = 40.
    EXPECT_EQ(day.textsOnly().back().text, "40");
}

// Clearing one graph several times records one Clear each time, and only on that graph's own
// canvas.
TEST_F(LoadGraphsTest, EachClearTouchesOnlyItsOwnGraph) {
    graphs.clearDistribution();
    graphs.clearWindow();
    graphs.clearWindow();
    graphs.clearDay();
    graphs.clearDay();
    graphs.clearDay();
    EXPECT_EQ(distribution.calls.size(), 1u);
    EXPECT_EQ(window.calls.size(), 2u);
    EXPECT_EQ(day.calls.size(), 3u);
    for (const auto* canvas : {&day, &window, &distribution}) {
        for (const auto& call : canvas->calls)
            EXPECT_EQ(call.kind, Kind::Clear);
    }
}

// ---- Distribution ticks ----

TEST_F(LoadGraphsTest, DistributionTickAtItsSecondExceptTheLastThree) {
    // A tick's x is 100 + 36.6*second: second 1 gives 136.6 and second 56 gives 2149.6. Seconds 57
    // to 59 draw nothing.
    struct Case {
        std::int16_t second;
        bool drawn;
        double x;
    };
    const Case cases[] = {{0, true, 100},     {1, true, 136.6}, {30, true, 100 + 36.6 * 30},
                          {56, true, 2149.6}, {57, false, 0},   {58, false, 0},
                          {59, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        distribution.calls.clear();
        graphs.markDistribution(c.second);
        if (!c.drawn) {
            EXPECT_TRUE(distribution.calls.empty());
            continue;
        }
        ASSERT_EQ(distribution.calls.size(), 1u);
        const auto& tick = distribution.calls[0];
        EXPECT_EQ(tick.kind, Kind::Line);
        EXPECT_DOUBLE_EQ(tick.x1, c.x);
        EXPECT_DOUBLE_EQ(tick.x2, c.x);
        EXPECT_EQ(tick.y1, 280);
        EXPECT_EQ(tick.y2, 1660);
        EXPECT_EQ(tick.penWidth, 2);
        EXPECT_EQ(tick.colour, colours::yellow);
    }
    // Distribution ticks never touch the other two canvases.
    EXPECT_TRUE(day.calls.empty());
    EXPECT_TRUE(window.calls.empty());
}

// ---- Bars ----

struct BarCase {
    // factor is written to settings.DIVIDE_BY_FACTOR. 0 means the packets are not divided.
    std::int16_t factor;
    std::int16_t packets;
    double top;  // 24-hour bar; the 10-minute bar stands 20 units higher
    Rgb dayColour;
};

// Each bar unit is 36 high, measured up from y 1660, so top = 1660 - 36*units. The units are the
// packets divided by the factor, and halves go to the even whole number (2.5 gives 2, 3.5 gives
// 4). The day colour is set by the undivided count: green up to 12, yellow 13 to 25, red from 26.
// 910*36 = 32760 still fits a 16-bit value, but 911*36 = 32796 does not, so that bar is clamped to
// the top of the plot.
const BarCase kBarCases[] = {
    {0, 20, 940, colours::yellow},         // 20 x 36 = 720 high
    {0, 1, 1624, colours::green},          //
    {0, 12, 1228, colours::green},         // last green
    {0, 13, 1192, colours::yellow},        // first yellow
    {0, 25, 760, colours::yellow},         // last yellow
    {0, 26, 724, colours::red},            // first red
    {2, 5, 1588, colours::green},          // 2.5 -> 2: 72 high
    {2, 7, 1516, colours::green},          // 3.5 -> 4: 144 high
    {2, 30, 1120, colours::red},           // 15: 540 high
    {3, 40, 1192, colours::red},           // 13.3 -> 13, colour from the undivided 40
    {0, 910, 1660 - 32760, colours::red},  // longest bar that still fits 16 bits
    {0, 911, 0, colours::red},             // beyond 16 bits: clamped to the top of the plot
    {0, 32767, 0, colours::red},
};

// Each day bar first erases its column in grey over the full height and then draws the bar, so a
// minute drawn again replaces the old bar.
TEST_F(LoadGraphsTest, DayBarErasesItsColumnThenDrawsByLoad) {
    for (const auto& c : kBarCases) {
        SCOPED_TRACE(::testing::PrintToString(c.packets) + " packets, factor " +
                     ::testing::PrintToString(c.factor));
        settings.DIVIDE_BY_FACTOR = c.factor;
        day.calls.clear();
        graphs.drawDayBar(600, c.packets);

        ASSERT_EQ(day.calls.size(), 2u);
        const auto& erase = day.calls[0];
        const auto& bar = day.calls[1];
        // Day columns are 4.2 apart from x 250, so minute 600 stands at 2770.
        const double x = 250 + 4.2 * 600;
        EXPECT_EQ(erase.kind, Kind::Line);
        EXPECT_DOUBLE_EQ(erase.x1, x);
        EXPECT_DOUBLE_EQ(erase.x2, x);
        EXPECT_EQ(erase.y1, 0);
        EXPECT_EQ(erase.y2, 1660);
        EXPECT_EQ(erase.penWidth, 2);
        EXPECT_EQ(erase.colour, colours::grey);

        EXPECT_EQ(bar.kind, Kind::Line);
        EXPECT_DOUBLE_EQ(bar.x1, x);
        EXPECT_DOUBLE_EQ(bar.x2, x);
        EXPECT_EQ(bar.y1, c.top);
        EXPECT_EQ(bar.y2, 1660);
        EXPECT_EQ(bar.penWidth, 2);
        EXPECT_EQ(bar.colour, c.dayColour);
    }
    EXPECT_TRUE(window.calls.empty());
}

// Window bars are 190 apart from x 100, stand on y 1640 and are 7 wide. They are yellow at every
// load.
TEST_F(LoadGraphsTest, WindowBarIsYellowAtItsMinute) {
    for (const auto& c : kBarCases) {
        SCOPED_TRACE(::testing::PrintToString(c.packets) + " packets, factor " +
                     ::testing::PrintToString(c.factor));
        settings.DIVIDE_BY_FACTOR = c.factor;
        for (std::int16_t n = 1; n <= 9; ++n) {
            window.calls.clear();
            graphs.drawWindowBar(n, c.packets);
            ASSERT_EQ(window.calls.size(), 1u);
            const auto& bar = window.calls[0];
            EXPECT_EQ(bar.kind, Kind::Line);
            EXPECT_EQ(bar.x1, 100 + 190 * n);
            EXPECT_EQ(bar.x2, 100 + 190 * n);
            // A bar clamped to the top stays at 0 and does not move 20 higher.
            EXPECT_EQ(bar.y1, c.top == 0 ? 0 : c.top - 20);
            EXPECT_EQ(bar.y2, 1640);
            EXPECT_EQ(bar.penWidth, 7);
            EXPECT_EQ(bar.colour, colours::yellow);
        }
    }
    EXPECT_TRUE(day.calls.empty());
}

TEST_F(LoadGraphsTest, DayBarsAdvanceByMinuteFromTheLeftAxis) {
    // Minute 60 gives 250 + 4.2*60 = 502, and minute 1439 gives 250 + 6043.8 = 6293.8.
    const std::pair<std::int16_t, double> cases[] = {{0, 250}, {60, 502}, {1439, 6293.8}};
    for (const auto& [minute, x] : cases) {
        SCOPED_TRACE(minute);
        day.calls.clear();
        graphs.drawDayBar(minute, 3);
        ASSERT_EQ(day.calls.size(), 2u);
        EXPECT_DOUBLE_EQ(day.calls[0].x1, x);
        EXPECT_DOUBLE_EQ(day.calls[1].x1, x);
    }
}

// With no packets neither graph records anything, not even the erasing line, whatever the factor.
TEST_F(LoadGraphsTest, ZeroPacketsDrawNoBarWhateverTheFactor) {
    for (std::int16_t factor : {0, 2}) {
        settings.DIVIDE_BY_FACTOR = factor;
        graphs.drawDayBar(100, 0);
        graphs.drawWindowBar(3, 0);
    }
    EXPECT_TRUE(day.calls.empty());
    EXPECT_TRUE(window.calls.empty());
}

// 10 packets with factor 0 give 10*36 = 360. With factor 5 they give 2 units, 72 high.
TEST_F(LoadGraphsTest, DividingFactorIsReadAtEachDrawing) {
    settings.DIVIDE_BY_FACTOR = 0;
    graphs.drawWindowBar(1, 10);
    settings.DIVIDE_BY_FACTOR = 5;
    graphs.drawWindowBar(2, 10);
    ASSERT_EQ(window.calls.size(), 2u);
    EXPECT_EQ(window.calls[0].y1, 1640 - 360);
    EXPECT_EQ(window.calls[1].y1, 1640 - 72);
}

}  // namespace
}  // namespace bremora
