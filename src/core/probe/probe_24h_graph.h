#pragma once
// The "% Reliability / Digi Hops / 24 Hours" graph of the statistics window: the
// average reliability of each hop bucket as stored minute by minute, one coloured line
// per bucket. The caption and the red axes belong to the window's layout.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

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

// What a screen reader says of the graph: each drawn bucket's range over the day and
// its last value, "0 hops 96% to 100%, last 100% at 19:48; 1 hop ...".
std::string probe24GraphDescription(const MinuteStore& store, const HopLegend& legend);

// The whole graph: a bucket's line joins consecutive minutes that both hold data.
void drawProbe24Graph(Canvas& canvas, const MinuteStore& store, const HopLegend& legend);

}  // namespace bremora
