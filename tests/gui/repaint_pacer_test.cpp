// The pace of the main window's frames: one frame interval after a pause, the slower
// busy interval while changes stream in, and back once they pause.
#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

#include "gui/widgets/repaint_pacer.h"

namespace bremora::gui {
namespace {

constexpr int kFrame = RepaintPacer::kFrameIntervalMs;
constexpr int kBusy = RepaintPacer::kBusyFrameIntervalMs;

class RepaintPacerTest : public ::testing::Test {
  protected:
    // Lets the due frame come, then a change `gap` ms after it; the wait it set.
    int frameThenChangeAfter(qint64 gap) {
        now += pacer.frameWaitMs();
        pacer.flush();
        now += gap;
        pacer.markDirty(&widget);
        return pacer.frameWaitMs();
    }

    qint64 now = 100000;
    RepaintPacer pacer{nullptr, [this] { return now; }};
    QWidget widget;
};

TEST_F(RepaintPacerTest, AChangeAfterAPauseWaitsOneFrameInterval) {
    EXPECT_EQ(pacer.frameWaitMs(), -1);
    pacer.markDirty(&widget);
    EXPECT_EQ(pacer.frameWaitMs(), kFrame);
    // Changes within the frame join it.
    now += 10;
    pacer.markDirty(&widget, QRect(0, 0, 4, 4));
    EXPECT_EQ(pacer.frameWaitMs(), kFrame);
    pacer.flush();
    EXPECT_EQ(pacer.frameWaitMs(), -1);
}

TEST_F(RepaintPacerTest, FramesSlowDownWhileChangesStreamAndNotAfterAPause) {
    pacer.markDirty(&widget);
    std::vector<int> waits;
    for (int frame = 0; frame < 6; ++frame)
        waits.push_back(frameThenChangeAfter(5));
    // A few frames at the usual pace, then one busy interval from frame to frame.
    const int busy = kBusy - 5;
    EXPECT_EQ(waits, (std::vector<int>{kFrame, kFrame, busy, busy, busy, busy}));

    // Changes a little apart still stream; a pause ends the stream.
    EXPECT_EQ(frameThenChangeAfter(RepaintPacer::kStreamGapMs - 1),
              kBusy - RepaintPacer::kStreamGapMs + 1);
    EXPECT_EQ(frameThenChangeAfter(500), kFrame);
    EXPECT_EQ(frameThenChangeAfter(5), kFrame);
}

}  // namespace
}  // namespace bremora::gui
