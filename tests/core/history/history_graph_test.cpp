#include "core/history/history_graph.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/history/history_figures.h"
#include "support/recording_canvas.h"

namespace bremora {
namespace {

using testing::RecordingCanvas;

// A day whose quiet minutes hold no packet, so that the minimum level lies on the axis.
HistoryFigures busyDay() {
    const HistorySpan span = historySpanContaining(HistorySpanKind::Day, {2026, 12, 13, 12, 0, 0});
    std::vector<MinuteFigures> minutes;
    for (std::int64_t m = span.firstLocalMinute; m < span.endLocalMinute; ++m) {
        const auto packets = static_cast<std::int16_t>(m % 7 == 0 ? 0 : 5 + m % 23);
        minutes.push_back({m, packets, static_cast<std::int16_t>(packets * 40 + (m % 3) * 300)});
    }
    return sumHistory(span, minutes);
}

// A text's box, taking each character as wide as the graphs' widest digit (6 pixels)
// and the box as high as their font.
struct Box {
    double left, top, right, bottom;
    bool meets(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

Box boxOf(const RecordingCanvas::Call& text) {
    return {text.x1, text.y1, text.x1 + 90.0 * static_cast<double>(text.text.size()),
            text.y1 + 150};
}

TEST(HistoryGraph, TheDayViewKeepsItsLabelsApart) {
    const HistoryFigures day = busyDay();
    ASSERT_EQ(day.minBucket, 0);
    RecordingCanvas canvas;
    drawHistoryGraph(canvas, day);
    const auto texts = canvas.textsOnly();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(boxOf(texts[i]).meets(boxOf(texts[j])))
                << texts[i].text << " meets " << texts[j].text;
        }
    }
    // The level names stay within the plot, above its time labels.
    for (const auto& text : texts) {
        if (text.text.starts_with("minimum") || text.text.starts_with("maximum") ||
            text.text.starts_with("average")) {
            EXPECT_GE(text.y1, 420) << text.text;
            EXPECT_LE(text.y1 + 150, 4080) << text.text;
        }
    }
}

TEST(HistoryGraph, TheDayViewsBusyLineLeavesTheBarsReadable) {
    const HistoryFigures day = busyDay();
    RecordingCanvas canvas;
    drawHistoryGraph(canvas, day);
    int withPackets = 0;
    for (const HistoryBucket& bucket : day.buckets)
        withPackets += bucket.packets > 0 ? 1 : 0;
    int busySegments = 0;
    int bars = 0;
    for (const auto& line : canvas.linesOnly()) {
        if (line.colour == colours::blue) {
            ++busySegments;
            EXPECT_EQ(line.penWidth, 1);
            // At least six pixels between its points.
            EXPECT_GE(line.x2 - line.x1, 90);
        } else if (line.colour == colours::green || line.colour == colours::yellow ||
                   line.colour == colours::red) {
            ++bars;
        }
    }
    // Every minute with packets keeps its bar, drawn before the line that crosses it.
    EXPECT_EQ(bars, withPackets);
    // A point every 15 minutes.
    EXPECT_EQ(busySegments, 1440 / 15 - 1);
}

TEST(HistoryGraph, AMonthKeepsAPointPerDayOnItsBusyLine) {
    const HistorySpan span =
        historySpanContaining(HistorySpanKind::Month, {2026, 11, 13, 12, 0, 0});
    std::vector<MinuteFigures> minutes;
    for (std::int64_t m = span.firstLocalMinute; m < span.endLocalMinute; m += 60)
        minutes.push_back({m, 10, 500});
    RecordingCanvas canvas;
    drawHistoryGraph(canvas, sumHistory(span, minutes));
    int busySegments = 0;
    for (const auto& line : canvas.linesOnly()) {
        if (line.colour == colours::blue) {
            ++busySegments;
            EXPECT_EQ(line.penWidth, 2);
        }
    }
    EXPECT_EQ(busySegments, 29);
}

}  // namespace
}  // namespace bremora
