#pragma once
// The "% Reliability / Digi Hops" bar graph: the average reliability per hop bucket.
// The caption, the red axes and the "+" belong to the window's layout.
#include <cstdint>

#include "core/util/canvas.h"

namespace bremora {

// Grey background with the bucket numbers and the percentage labels.
void drawHopAxes(Canvas& canvas);

// Red below 33.3, yellow below 66.6, green from there.
Rgb hopBarColour(std::int16_t value);

// Wipes the bars, leaving the axes' labels.
void clearHopBars(Canvas& canvas);

// One bar, `value` percent high; 0 draws nothing.
void drawHopBar(Canvas& canvas, std::int16_t bucket, std::int16_t value);

}  // namespace bremora
