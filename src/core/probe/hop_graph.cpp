/*
 * Draws the hop reliability bar graph in twips. The axes are painted once, clearHopBars then wipes
 * only the bar area so the labels survive, and drawHopBar draws each bucket's bar in a colour set
 * by its value.
 */
#include "core/probe/hop_graph.h"

#include <string>

namespace bremora {

namespace {

constexpr double kBaseY = 1640;  // the bars stand on it
constexpr double kTwipsPerPercent = 14;
constexpr int kBarPenWidth = 8;
// The bars' area: right of the percentage labels, above the bucket numbers.
constexpr double kBarsLeft = 225;
constexpr double kBarsBottom = 1660;

}  // namespace

void drawHopAxes(Canvas& canvas) {
    canvas.fillBox(0, 0, 2500, 1700, colours::grey);
    for (int bucket = 0; bucket <= 8; ++bucket) {
        canvas.text(250 + 220 * bucket, 1700, std::to_string(bucket), colours::black);
    }
    for (int step = 0; step < 8; ++step) {
        canvas.text(30, 1500 - 180 * step, std::to_string(14 * step), colours::black);
    }
}

void clearHopBars(Canvas& canvas) {
    canvas.fillBox(kBarsLeft, 0, 2500, kBarsBottom, colours::grey);
}

Rgb hopBarColour(std::int16_t value) {
    // A value of 33 is red, 34 is yellow and 67 is green.
    if (value < 33.3)
        return colours::red;
    if (value < 66.6)
        return colours::yellow;
    return colours::green;
}

void drawHopBar(Canvas& canvas, std::int16_t bucket, std::int16_t value) {
    if (value == 0)
        return;
    const double x = 300 + 220 * bucket;
    // 50 % in bucket 2: a line at x 740 from y 940 down to the base at 1640.
    canvas.line(x, kBaseY - kTwipsPerPercent * value, x, kBaseY, kBarPenWidth, hopBarColour(value));
}

}  // namespace bremora
