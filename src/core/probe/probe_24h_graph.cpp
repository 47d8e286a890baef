#include "core/probe/probe_24h_graph.h"

#include <algorithm>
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
constexpr double kAxisY = 1680;  // the window's red time axis
constexpr double kTickLength = 40;
constexpr double kLabelGap = 20;
// A label's top this far above its grid line sets the number beside the line it names.
constexpr double kLabelRise = 30;

// Minute 0 at 250, minute 1440 at 6298.
double minuteX(std::int16_t minute) {
    return 250 + 4.2 * minute;
}

// 0 % at 1660, 100 % at 260.
double percentY(std::int16_t value) {
    return 1660 - 14.0 * value;
}

// "hh:mm" of a minute of the day.
std::string clockText(int minute) {
    const std::string hours = std::to_string(minute / 60);
    const std::string minutes = std::to_string(minute % 60);
    return (hours.size() < 2 ? "0" : "") + hours + ":" + (minutes.size() < 2 ? "0" : "") + minutes;
}

}  // namespace

Rgb hopLineColour(std::size_t bucket) {
    return bucket < kLineColours.size() ? kLineColours[bucket] : colours::black;
}

void draw24NetworkAxis(Canvas& canvas) {
    canvas.clear();
    canvas.fillBox(0, 0, kPlotRight, 1700, colours::grey);
    // Each hour's tick hangs from the axis at the hour's minute, its number to the
    // right of it: the two never meet, and the numbers stand where the lines put hours.
    for (int hour = 0; hour < 24; ++hour) {
        const double x = minuteX(static_cast<std::int16_t>(60 * hour));
        canvas.line(x, kAxisY, x, kAxisY + kTickLength, 1, colours::darkGrey);
        canvas.text(x + kLabelGap, kAxisY + kTickLength, std::to_string(hour), colours::black);
    }
    // Each percentage on the line of that percentage, its number left of the axis.
    for (int k = 0; k < 8; ++k) {
        const auto value = static_cast<std::int16_t>(14 * k);
        const double y = percentY(value);
        canvas.text(30, y - kLabelRise, std::to_string(value), colours::black);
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

std::string probe24GraphDescription(const MinuteStore& store, const HopLegend& legend) {
    std::string text = "Average probe reliability by digipeater hops over the day: ";
    bool any = false;
    for (std::size_t bucket = 0; bucket < kHopBuckets; ++bucket) {
        if (!legend[bucket])
            continue;
        std::int16_t lowest = 0;
        std::int16_t highest = 0;
        std::size_t last = store.size();
        for (std::size_t m = 0; m < store.size(); ++m) {
            const std::int16_t value = store[m].hopReliability[bucket];
            if (value == 0)
                continue;
            lowest = last == store.size() ? value : std::min(lowest, value);
            highest = std::max(highest, value);
            last = m;
        }
        if (last == store.size())
            continue;
        text += any ? "; " : "";
        any = true;
        text += std::to_string(bucket) + (bucket == 1 ? " hop " : " hops ");
        if (bucket + 1 == kHopBuckets)
            text.insert(text.size() - 1, " or more");
        text += std::to_string(lowest) + "% to " + std::to_string(highest) + "%, last " +
                std::to_string(store[last].hopReliability[bucket]) + "% at " +
                clockText(static_cast<int>(last));
    }
    return any ? text : text + "no data stored today";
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
