/*
 * Checks that drawAirtimeSplit clears the canvas, draws one coloured box for each class with
 * airtime, each as wide as its share of the total, and then one line of text. An empty split draws
 * a grey bar and a placeholder line instead.
 */
#include "core/channel/airtime_split_bar.h"

#include <gtest/gtest.h>

#include "support/recording_canvas.h"

namespace bremora {
namespace {

using testing::RecordingCanvas;

TEST(AirtimeSplitBar, ThreeBoxesInProportionAndTheSharesBelow) {
    RecordingCanvas canvas;
    drawAirtimeSplit(canvas, {50.0, 30.0, 20.0}, 1000, 200);
    ASSERT_EQ(canvas.calls.size(), 5u);
    EXPECT_EQ(canvas.calls[0].kind, RecordingCanvas::Kind::Clear);
    EXPECT_EQ(canvas.calls[1].x1, 0);
    // Boxes end where the running total ends: 50 of 100 s on a width of 1000 ends at 500, the next
    // 30 s at 800 and the last 20 s at 1000.
    EXPECT_EQ(canvas.calls[1].x2, 500);
    EXPECT_EQ(canvas.calls[1].colour, kDirectColour);
    EXPECT_EQ(canvas.calls[2].x2, 800);
    EXPECT_EQ(canvas.calls[2].colour, kDigipeatedColour);
    EXPECT_EQ(canvas.calls[3].x2, 1000);
    EXPECT_EQ(canvas.calls[3].colour, kDuplicateColour);
    EXPECT_EQ(canvas.calls[4].text,
              "Direct 50.0 %   Digipeated 30.0 %   Duplicates 20.0 %   (100.0 s)");
}

TEST(AirtimeSplitBar, AClassWithoutAirtimeGetsNoBoxAndAnEmptyDayAGreyBar) {
    RecordingCanvas canvas;
    drawAirtimeSplit(canvas, {0.0, 4.0, 0.0}, 1000, 200);
    // Clear, one box filling the width, then the text.
    ASSERT_EQ(canvas.calls.size(), 3u);
    EXPECT_EQ(canvas.calls[1].colour, kDigipeatedColour);
    EXPECT_EQ(canvas.calls[1].x2, 1000);

    RecordingCanvas empty;
    drawAirtimeSplit(empty, {0.0, 0.0, 0.0}, 1000, 200);
    ASSERT_EQ(empty.calls.size(), 3u);
    EXPECT_EQ(empty.calls[1].colour, colours::grey);
    EXPECT_EQ(empty.calls[2].text, "No frames heard yet");
}

}  // namespace
}  // namespace bremora
