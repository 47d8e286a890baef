#pragma once
// The "% Reliability / Digi Hops / 24 Hours" graph of the statistics window: the
// average reliability of each hop bucket as stored minute by minute, one coloured line
// per bucket. The caption and the red axes belong to the window's layout.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/stats/minute_slot.h"
#include "core/util/canvas.h"

namespace bremora {

// Which buckets the legend lets through, bucket 0 first.
using HopLegend = std::array<bool, kHopBuckets>;

// The legend's and the lines' colour of a bucket.
Rgb hopLineColour(std::size_t bucket);

// Clears the picture, then the grey plot area, the hour labels and the percentage grid.
void draw24NetworkAxis(Canvas& canvas);

// One segment of bucket `digi` between two minutes; nothing when either value is 0.
void drawOn24Network(Canvas& canvas, std::int16_t minPos1, std::int16_t value1,
                     std::int16_t minPos2, std::int16_t value2, std::int16_t digi);

// The whole graph: a bucket's line joins consecutive minutes that both hold data.
void drawProbe24Graph(Canvas& canvas, const MinuteStore& store, const HopLegend& legend);

}  // namespace bremora
