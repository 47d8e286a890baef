/*
 * Checks that QtCanvas::Batch, even when nested, gives the same image as drawing without a batch,
 * while calling the change callback only once. The callback fires when the outermost batch ends,
 * not when an inner one does. Without a batch, each drawing step calls it, which here is more than
 * a thousand times.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/probe/probe_24h_graph.h"
#include "gui/graphs/qt_canvas.h"

namespace bremora::gui {
namespace {

TEST(QtCanvasBatch, DrawsTheSamePictureAndReportsTheChangeOnce) {
    auto store = std::make_unique<MinuteStore>();
    for (std::size_t m = 0; m < 1440; ++m) {
        for (std::size_t b = 0; b < kHopBuckets; ++b)
            (*store)[m].hopReliability[b] = static_cast<std::int16_t>(20 + (m / 30 + 9 * b) % 80);
    }
    HopLegend legend;
    legend.fill(true);

    QtCanvas single(6735, 1935, QColor(192, 192, 192));
    int singleChanges = 0;
    single.setOnChange([&] { ++singleChanges; });
    single.line(0, 0, 6000, 1900, 5, colours::red);  // something for clear() to remove
    drawProbe24Graph(single, *store, legend);

    QtCanvas batched(6735, 1935, QColor(192, 192, 192));
    int batchedChanges = 0;
    batched.setOnChange([&] { ++batchedChanges; });
    {
        QtCanvas::Batch batch(batched);
        batched.line(0, 0, 6000, 1900, 5, colours::red);
        {
            QtCanvas::Batch inner(batched);
            drawProbe24Graph(batched, *store, legend);
        }
        // Ending the inner batch does not report a change while the outer batch is still open.
        EXPECT_EQ(batchedChanges, 0);
    }
    EXPECT_EQ(batchedChanges, 1);
    EXPECT_GT(singleChanges, 1000);
    EXPECT_EQ(batched.image(), single.image());
}

}  // namespace
}  // namespace bremora::gui
