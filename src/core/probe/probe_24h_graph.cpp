#include "core/probe/probe_24h_graph.h"

#include <string>

namespace bremora {

namespace {

constexpr Rgb kGridGrey{150, 150, 150};
constexpr Rgb kViolet{192, 123, 255};
constexpr std::array<Rgb, kHopBuckets> kLineColours{
    colours::white, colours::cyan,  colours::magenta, colours::yellow, colours::black,
    colours::blue,  colours::green, colours::red,     kViolet};

constexpr double kPlotRight = 6400;
constexpr int kLinePenWidth = 3;

// Minute 0 at 250, minute 1440 at 6298.
double minuteX(std::int16_t minute) {
    return 250 + 4.2 * minute;
}

// 0 % at 1660, 100 % at 260.
double percentY(std::int16_t value) {
    return 1660 - 14.0 * value;
}

}  // namespace

Rgb hopLineColour(std::size_t bucket) {
    return bucket < kLineColours.size() ? kLineColours[bucket] : colours::black;
}

void draw24NetworkAxis(Canvas& canvas) {
    canvas.clear();
    canvas.fillBox(0, 0, kPlotRight, 1700, colours::grey);
    for (int hour = 0; hour < 24; ++hour) {
        canvas.text(250 + 250 * hour, 1700, std::to_string(hour), colours::black);
    }
    for (int k = 0; k < 8; ++k) {
        const double y = 1500 - 180 * k;
        canvas.text(30, y, std::to_string(14 * k), colours::black);
        canvas.line(240, y, kPlotRight, y, 1, kGridGrey);
    }
}

void drawOn24Network(Canvas& canvas, std::int16_t minPos1, std::int16_t value1,
                     std::int16_t minPos2, std::int16_t value2, std::int16_t digi) {
    if (value1 == 0 || value2 == 0)
        return;
    if (digi < 0 || static_cast<std::size_t>(digi) >= kHopBuckets)
        return;
    canvas.line(minuteX(minPos1), percentY(value1), minuteX(minPos2), percentY(value2),
                kLinePenWidth, hopLineColour(static_cast<std::size_t>(digi)));
}

void drawProbe24Graph(Canvas& canvas, const MinuteStore& store, const HopLegend& legend) {
    draw24NetworkAxis(canvas);
    // Slot 1440 never holds data, so the last minute of the day has no partner.
    for (std::size_t m = 0; m + 1 < store.size(); ++m) {
        const auto& here = store[m].hopReliability;
        const auto& next = store[m + 1].hopReliability;
        for (std::size_t d = 0; d < kHopBuckets; ++d) {
            if (here[d] == 0 || !legend[d])
                continue;
            drawOn24Network(canvas, static_cast<std::int16_t>(m), here[d],
                            static_cast<std::int16_t>(m + 1), next[d],
                            static_cast<std::int16_t>(d));
        }
    }
}

}  // namespace bremora
