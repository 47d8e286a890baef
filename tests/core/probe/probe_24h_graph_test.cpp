/*
 * Checks the day-long probe reliability graph drawn on a recording canvas from a MinuteStore.
 * draw24NetworkAxis clears the canvas, then draws the box, hour ticks and percent grid.
 * drawOn24Network draws one coloured segment between two minute/percentage points.
 * drawProbe24Graph calls both, joining consecutive non-zero minutes of each bucket checked in the
 * legend. probe24GraphDescription renders the same data as text, and positions follow x = 250 +
 * 4.2 × minute and y = 1660 − 14 × percent.
 */
#include "core/probe/probe_24h_graph.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/recording_canvas.h"

namespace bremora {
namespace {

using testing::RecordingCanvas;

// The grid lines are told apart from bucket lines by this colour alone; hour ticks use dark grey.
constexpr Rgb kGridGrey{150, 150, 150};

HopLegend allChecked() {
    HopLegend legend;
    legend.fill(true);
    return legend;
}

// The store is large; keep it off the stack.
std::unique_ptr<MinuteStore> emptyStore() {
    return std::make_unique<MinuteStore>();
}

// The lines drawn over the grid, i.e. without the eight grey grid lines and the hour ticks.
std::vector<RecordingCanvas::Call> bucketLines(const RecordingCanvas& canvas) {
    std::vector<RecordingCanvas::Call> lines;
    for (const auto& line : canvas.linesOnly()) {
        // This filter works because none of the nine bucket colours equals either grey.
        if (!(line.colour == kGridGrey) && !(line.colour == colours::darkGrey))
            lines.push_back(line);
    }
    return lines;
}

TEST(Probe24Axis, ClearsThenDrawsPlotAreaHourLabelsAndPercentGrid) {
    RecordingCanvas canvas;
    draw24NetworkAxis(canvas);

    ASSERT_GE(canvas.calls.size(), 2u);
    // The clear comes first and the grey box second, so every redraw starts from an empty canvas.
    EXPECT_EQ(canvas.calls[0].kind, RecordingCanvas::Kind::Clear);
    const auto& box = canvas.calls[1];
    EXPECT_EQ(box.kind, RecordingCanvas::Kind::Box);
    EXPECT_EQ(box.x1, 0);
    EXPECT_EQ(box.y1, 0);
    EXPECT_EQ(box.x2, 6400);
    EXPECT_EQ(box.y2, 1700);
    EXPECT_EQ(box.colour, colours::grey);

    const auto texts = canvas.textsOnly();
    const auto lines = canvas.linesOnly();
    // Texts are the 24 hour numbers then the 8 percent labels. Lines are the 24 ticks then the 8
    // grid lines, and the indexing below depends on both orders.
    ASSERT_EQ(texts.size(), 24u + 8u);
    ASSERT_EQ(lines.size(), 24u + 8u);
    // Each hour's tick below the axis at that hour's minute, its number right of it.
    for (int hour = 0; hour < 24; ++hour) {
        // One hour spans 60 × 4.2 = 252, so hour 23's tick sits at 250 + 5796 = 6046.
        const double x = 250 + 4.2 * 60 * hour;
        EXPECT_EQ(texts[hour].text, std::to_string(hour));
        EXPECT_DOUBLE_EQ(texts[hour].x1, x + 20);
        EXPECT_EQ(texts[hour].y1, 1720);
        EXPECT_EQ(texts[hour].colour, colours::black);
        EXPECT_DOUBLE_EQ(lines[hour].x1, x);
        EXPECT_EQ(lines[hour].y1, 1680);
        EXPECT_EQ(lines[hour].y2, 1720);
    }
    // Each percentage's grid line where the bucket lines put that percentage.
    const char* labels[] = {"0", "14", "28", "42", "56", "70", "84", "98"};
    for (int k = 0; k < 8; ++k) {
        // Each 14 % step spans 14 × 14 = 196, so the "98" line lies at 1660 − 1372 = 288.
        const double y = 1660 - 14 * 14 * k;
        const auto& line = lines[24 + k];
        EXPECT_EQ(texts[24 + k].text, labels[k]);
        EXPECT_EQ(texts[24 + k].x1, 30);
        // Each label's top is 30 above its grid line.
        EXPECT_EQ(texts[24 + k].y1, y - 30);
        EXPECT_EQ(line.x1, 240);
        EXPECT_EQ(line.y1, y);
        EXPECT_EQ(line.x2, 6400);
        EXPECT_EQ(line.y2, y);
        EXPECT_EQ(line.penWidth, 1);
        EXPECT_EQ(line.colour, kGridGrey);
    }
}

// No label meets a tick, a grid line or the window's red axes, taking each character as
// wide as the widest digit of the graphs' font (6 pixels) and a label as high as the font.
TEST(Probe24Axis, NoLabelMeetsALine) {
    RecordingCanvas canvas;
    draw24NetworkAxis(canvas);
    std::vector<RecordingCanvas::Call> lines = canvas.linesOnly();
    // The two red axes come from the window, not from draw24NetworkAxis, so they are added here:
    // the vertical at x 240 and the horizontal at y 1680.
    lines.push_back({RecordingCanvas::Kind::Line, 240, 240, 240, 1680, 1, colours::red, {}});
    lines.push_back({RecordingCanvas::Kind::Line, 6360, 1680, 240, 1680, 1, colours::red, {}});
    for (const auto& text : canvas.textsOnly()) {
        // A label's box extends right from x1 by 90 per character and down from y1 by 150.
        const double right = text.x1 + 90.0 * static_cast<double>(text.text.size());
        const double bottom = text.y1 + 150;
        for (const auto& line : lines) {
            // Line and label count as apart when the line's extent lies wholly left of, right of,
            // above or below the label's box.
            const bool apart =
                std::max(line.x1, line.x2) < text.x1 || std::min(line.x1, line.x2) > right ||
                std::max(line.y1, line.y2) < text.y1 || std::min(line.y1, line.y2) > bottom;
            EXPECT_TRUE(apart) << text.text << " meets the line at " << line.x1 << "," << line.y1;
        }
        // And stays within the picture, below its caption band.
        EXPECT_GE(text.y1, 255) << text.text;
        EXPECT_LE(bottom, 1935) << text.text;
    }
}

TEST(Probe24Segment, MapsMinutesAndPercentagesWithTheBucketColour) {
    const Rgb expected[] = {colours::white,  colours::cyan,  colours::magenta,
                            colours::yellow, colours::black, colours::blue,
                            colours::green,  colours::red,   Rgb{192, 123, 255}};
    // Every bucket draws the same segment from (minute 0, 100 %) to (minute 1440, 50 %). That is x
    // 250 to 250 + 6048 = 6298 and y 1660 − 1400 = 260 to 960, and only the colour differs.
    // hopLineColour must agree with the colour drawn.
    for (std::int16_t digi = 0; digi < 9; ++digi) {
        RecordingCanvas canvas;
        drawOn24Network(canvas, 0, 100, 1440, 50, digi);
        ASSERT_EQ(canvas.calls.size(), 1u);
        const auto& line = canvas.calls[0];
        EXPECT_EQ(line.x1, 250);
        EXPECT_EQ(line.y1, 260);
        EXPECT_DOUBLE_EQ(line.x2, 6298);
        EXPECT_EQ(line.y2, 960);
        EXPECT_EQ(line.penWidth, 3);
        EXPECT_EQ(line.colour, expected[digi]) << digi;
        EXPECT_EQ(hopLineColour(static_cast<std::size_t>(digi)), expected[digi]);
    }
}

TEST(Probe24Segment, AZeroAtEitherEndOrAnUnknownBucketDrawsNothing) {
    RecordingCanvas canvas;
    // A zero percentage at either end means no data, so the segment is skipped. Bucket 9 and
    // bucket −1 lie outside 0..8 and are skipped too.
    drawOn24Network(canvas, 10, 0, 11, 50, 2);
    drawOn24Network(canvas, 10, 50, 11, 0, 2);
    drawOn24Network(canvas, 10, 50, 11, 50, 9);
    drawOn24Network(canvas, 10, 50, 11, 50, -1);
    EXPECT_TRUE(canvas.calls.empty());
}

TEST(Probe24Graph, ABucketLineJoinsOnlyConsecutiveMinutesWithData) {
    auto store = emptyStore();
    // Bucket 2: minutes 600-602 in a run, minute 700 alone.
    (*store)[600].hopReliability[2] = 80;
    (*store)[601].hopReliability[2] = 70;
    (*store)[602].hopReliability[2] = 60;
    (*store)[700].hopReliability[2] = 90;
    RecordingCanvas canvas;
    drawProbe24Graph(canvas, *store, allChecked());

    EXPECT_EQ(canvas.calls.front().kind, RecordingCanvas::Kind::Clear);
    const auto lines = bucketLines(canvas);
    // Minutes 600–601 and 601–602 give two segments, and minute 700 has no neighbour with data so
    // it adds none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].x1, 250 + 4.2 * 600);
    EXPECT_EQ(lines[0].y1, 1660 - 14 * 80);
    EXPECT_DOUBLE_EQ(lines[0].x2, 250 + 4.2 * 601);
    EXPECT_EQ(lines[0].y2, 1660 - 14 * 70);
    EXPECT_DOUBLE_EQ(lines[1].x1, 250 + 4.2 * 601);
    EXPECT_DOUBLE_EQ(lines[1].x2, 250 + 4.2 * 602);
    // Bucket 2 draws in magenta.
    EXPECT_EQ(lines[1].colour, colours::magenta);
}

TEST(Probe24Graph, AnIsolatedMinuteDrawsNothing) {
    auto store = emptyStore();
    (*store)[0].hopReliability[0] = 100;
    (*store)[1439].hopReliability[8] = 100;
    RecordingCanvas canvas;
    drawProbe24Graph(canvas, *store, allChecked());
    // Minutes 0 and 1439 each stand alone in their bucket, so neither draws a segment.
    EXPECT_TRUE(bucketLines(canvas).empty());
}

TEST(Probe24Graph, TheLegendChoosesTheBuckets) {
    auto store = emptyStore();
    for (std::size_t m = 100; m <= 101; ++m) {
        for (std::size_t b = 0; b < kHopBuckets; ++b)
            (*store)[m].hopReliability[b] = static_cast<std::int16_t>(10 + 10 * b);
    }
    HopLegend none{};
    RecordingCanvas cleared;
    drawProbe24Graph(cleared, *store, none);
    EXPECT_TRUE(bucketLines(cleared).empty());
    // With nothing checked, the 8 grid lines, 24 ticks and 32 texts are still drawn.
    EXPECT_EQ(cleared.linesOnly().size(), 8u + 24u);  // the grid and the hour ticks stay
    EXPECT_EQ(cleared.textsOnly().size(), 32u);

    HopLegend onlyFive{};
    onlyFive[5] = true;
    RecordingCanvas one;
    drawProbe24Graph(one, *store, onlyFive);
    const auto lines = bucketLines(one);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].colour, colours::blue);
    // 60 % puts the segment at 1660 − 840 = 820.
    EXPECT_EQ(lines[0].y1, 1660 - 14 * 60);

    RecordingCanvas all;
    drawProbe24Graph(all, *store, allChecked());
    EXPECT_EQ(bucketLines(all).size(), 9u);
}

TEST(Probe24Description, GivesEachDrawnBucketsRangeAndLastValue) {
    auto store = emptyStore();
    HopLegend legend = allChecked();
    // An empty store yields this fixed "no data" sentence.
    EXPECT_EQ(probe24GraphDescription(*store, legend),
              "Average probe reliability by digipeater hops over the day: no data stored today");
    (*store)[360].hopReliability[0] = 96;
    (*store)[1188].hopReliability[0] = 100;
    (*store)[400].hopReliability[1] = 75;
    (*store)[65].hopReliability[8] = 50;
    // Buckets appear in ascending order, separated by "; ". Each gives its lowest and highest
    // non-zero value and its latest minute with data as hh:mm, e.g. minute 1188 as 19:48. Bucket 1
    // is singular ("1 hop") and bucket 8 reads "8 hops or more".
    EXPECT_EQ(probe24GraphDescription(*store, legend),
              "Average probe reliability by digipeater hops over the day: 0 hops 96% to 100%, "
              "last 100% at 19:48; 1 hop 75% to 75%, last 75% at 06:40; 8 hops or more 50% to "
              "50%, last 50% at 01:05");
    // Unchecked buckets drop out of the text just as they drop out of the drawing.
    legend[0] = false;
    legend[8] = false;
    EXPECT_EQ(probe24GraphDescription(*store, legend),
              "Average probe reliability by digipeater hops over the day: 1 hop 75% to 75%, last "
              "75% at 06:40");
}

}  // namespace
}  // namespace bremora
