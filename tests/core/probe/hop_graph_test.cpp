/*
 * Checks the per-hop reliability bar graph on a recording canvas, and the summary that feeds it.
 * drawHopAxes paints a grey box, nine bucket numbers along the base and eight percent labels up
 * the left, and draws no lines. drawHopBar draws one vertical line whose colour depends on the
 * value. summariseHops groups in-use stations by hop bucket, folding counts above 8 into bucket 8
 * and negatives into bucket 0.
 */
#include "core/probe/hop_graph.h"

#include <gtest/gtest.h>

#include "core/probe/hop_summary.h"
#include "support/recording_canvas.h"

namespace bremora {
namespace {

using testing::RecordingCanvas;

TEST(HopGraphAxes, PaintsGreyBackgroundBucketNumbersAndPercentLabels) {
    RecordingCanvas canvas;
    drawHopAxes(canvas);

    ASSERT_FALSE(canvas.calls.empty());
    const auto& box = canvas.calls.front();
    EXPECT_EQ(box.kind, RecordingCanvas::Kind::Box);
    EXPECT_EQ(box.x1, 0);
    EXPECT_EQ(box.y1, 0);
    EXPECT_EQ(box.x2, 2500);
    EXPECT_EQ(box.y2, 1700);
    EXPECT_EQ(box.colour, colours::grey);

    const auto texts = canvas.textsOnly();
    // The 17 texts are the nine bucket numbers 0..8 followed by the eight percent labels, and the
    // indexing below relies on that order.
    ASSERT_EQ(texts.size(), 17u);
    for (int bucket = 0; bucket <= 8; ++bucket) {
        EXPECT_EQ(texts[bucket].text, std::to_string(bucket));
        // Bucket numbers sit 220 apart starting at x 250, e.g. bucket 8 at 250 + 1760 = 2010, on
        // the box's bottom edge.
        EXPECT_EQ(texts[bucket].x1, 250 + 220 * bucket);
        EXPECT_EQ(texts[bucket].y1, 1700);
        EXPECT_EQ(texts[bucket].colour, colours::black);
    }
    const char* labels[] = {"0", "14", "28", "42", "56", "70", "84", "98"};
    for (int step = 0; step < 8; ++step) {
        // Labels rise in 14 % steps while y falls 180 per step, from 1500 for "0" to 1500 − 1260 =
        // 240 for "98".
        const auto& label = texts[9 + step];
        EXPECT_EQ(label.text, labels[step]);
        EXPECT_EQ(label.x1, 30);
        EXPECT_EQ(label.y1, 1500 - 180 * step);
        EXPECT_EQ(label.colour, colours::black);
    }
    EXPECT_TRUE(canvas.linesOnly().empty());
}

struct BarCase {
    std::int16_t value;
    Rgb colour;
};

TEST(HopGraphBar, ColourFollowsThresholds) {
    // Values up to 33 are red, 34..66 are yellow, and 67 and over are green.
    const BarCase cases[] = {{1, colours::red},     {33, colours::red},   {34, colours::yellow},
                             {66, colours::yellow}, {67, colours::green}, {100, colours::green}};
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        drawHopBar(canvas, 2, c.value);
        const auto lines = canvas.linesOnly();
        ASSERT_EQ(lines.size(), 1u) << c.value;
        EXPECT_EQ(lines[0].colour, c.colour) << c.value;
    }
}

TEST(HopGraphBar, StandsOnTheBaseLineAtTheBucketsPlace) {
    RecordingCanvas canvas;
    drawHopBar(canvas, 8, 50);
    const auto lines = canvas.linesOnly();
    ASSERT_EQ(lines.size(), 1u);
    // The bar stands 50 right of its bucket number (300 against 250). It rises 14 per percent from
    // the base at 1640, so 50 % tops out at 940.
    EXPECT_EQ(lines[0].x1, 300 + 220 * 8);
    EXPECT_EQ(lines[0].x2, 300 + 220 * 8);
    EXPECT_EQ(lines[0].y1, 1640 - 14 * 50);
    EXPECT_EQ(lines[0].y2, 1640);
    EXPECT_EQ(lines[0].penWidth, 8);
}

TEST(HopGraphBar, ZeroDrawsNothing) {
    RecordingCanvas canvas;
    drawHopBar(canvas, 0, 0);
    // A zero value makes no canvas call at all, not even a zero-length line.
    EXPECT_TRUE(canvas.calls.empty());
}

ProbeStation station(const std::string& callsign, std::int16_t hops, float reliability,
                     bool inUse = true) {
    ProbeStation s;
    s.callsign = callsign;
    s.hops = hops;
    s.reliability = reliability;
    s.inUse = inUse;
    return s;
}

TEST(HopSummary, SumsInUseStationsPerBucketInTableOrder) {
    const ProbeStation stations[] = {station("G4ABC", 1, 100.0f), station("FREE", 1, 50.0f, false),
                                     station("M0XYZ", 1, 66.6666f), station("FAR", 12, 37.5f),
                                     station("NEAR", 8, 12.5f)};
    // The entry with inUse false is skipped, so bucket 1 holds only G4ABC and M0XYZ.
    const HopSummary summary = summariseHops(stations);

    EXPECT_EQ(summary[1].stations, 2);
    EXPECT_FLOAT_EQ(summary[1].reliabilitySum, 166.6666f);
    EXPECT_FLOAT_EQ(summary[1].average, 83.3333f);
    // Each callsign is followed by its rounded percentage in brackets and a trailing space, in
    // table order.
    EXPECT_EQ(summary[1].stationText, "G4ABC (100%) M0XYZ (67%) ");

    // Above 8 hops joins bucket 8; halves round to even.
    EXPECT_EQ(summary[8].stations, 2);
    EXPECT_FLOAT_EQ(summary[8].average, 25.0f);
    // 37.5 rounds to 38 and 12.5 to 12, both to the even neighbour.
    EXPECT_EQ(summary[8].stationText, "FAR (38%) NEAR (12%) ");

    for (int b : {0, 2, 3, 4, 5, 6, 7}) {
        EXPECT_EQ(summary[b].stations, 0);
        EXPECT_EQ(summary[b].average, 0.0f);
        EXPECT_EQ(summary[b].stationText, "");
    }
}

TEST(HopSummary, BucketOfHopCount) {
    // Negative counts fall into bucket 0 and anything from 9 up into bucket 8.
    const std::pair<std::int16_t, std::size_t> cases[] = {{0, 0}, {3, 3},   {8, 8},
                                                          {9, 8}, {200, 8}, {-1, 0}};
    for (const auto& [hops, bucket] : cases)
        EXPECT_EQ(hopBucketOf(hops), bucket) << hops;
}

}  // namespace
}  // namespace bremora
