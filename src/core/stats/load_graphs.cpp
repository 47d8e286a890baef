#include "core/stats/load_graphs.h"

#include <limits>
#include <string>

#include "core/stats/busy_text.h"
#include "core/util/rounding.h"

namespace bremora {

namespace {

constexpr double kUnitsPerPacket = 36;
constexpr double kLabelRow = 1700;

// The "5" ... "40" packet labels shared by the day and window graphs.
void drawPacketLabels(Canvas& canvas) {
    for (int k = 0; k < 8; ++k) {
        canvas.text(30, 1500 - 180 * k, std::to_string(5 * (k + 1)), colours::black);
    }
}

// Top of a bar standing on `base`. Heights whose scaled length no longer fits 16 bits
// are clamped to the plot instead of wrapping round.
double barTop(double base, std::int16_t height) {
    const long long length = static_cast<long long>(kUnitsPerPacket) * height;
    if (length > std::numeric_limits<std::int16_t>::max())
        return 0;
    if (length < std::numeric_limits<std::int16_t>::min())
        return base;
    return base - static_cast<double>(length);
}

Rgb loadColour(std::int16_t packets) {
    if (packets < 13)
        return colours::green;
    if (packets <= 25)
        return colours::yellow;
    return colours::red;
}

}  // namespace

LoadGraphs::LoadGraphs(Canvas& dayGraph, Canvas& windowGraph, Canvas& distributionGraph,
                       const Settings& settings)
    : day_(dayGraph), window_(windowGraph), distribution_(distributionGraph), settings_(settings) {}

void LoadGraphs::drawDistributionAxes() {
    distribution_.fillBox(0, 0, 2500, 1700, colours::grey);
    for (int k = 0; k < 10; ++k) {
        distribution_.text(100 + 220 * k, kLabelRow, std::to_string(6 * k), colours::black);
    }
}

void LoadGraphs::drawWindowAxes() {
    window_.fillBox(0, 0, 2600, 1700, colours::grey);
    for (int i = 1; i <= 10; ++i) {
        window_.text(250 + 190 * (i - 1), kLabelRow, std::to_string(i), colours::black);
    }
    drawPacketLabels(window_);
}

void LoadGraphs::drawDayAxes() {
    busyShown_.clear();
    day_.fillBox(0, 0, 6400, 1700, colours::grey);
    for (int h = 0; h < 24; ++h) {
        day_.text(250 + 250 * h, kLabelRow, std::to_string(h), colours::black);
    }
    drawPacketLabels(day_);
}

void LoadGraphs::markDistribution(std::int16_t second) {
    // The last seconds of a minute belong to the roll-over, which clears this graph.
    if (second > 56)
        return;
    const double x = 100 + 36.6 * second;
    distribution_.line(x, 280, x, 1660, 2, colours::yellow);
}

void LoadGraphs::drawWindowBar(std::int16_t minuteInWindow, std::int16_t packets) {
    if (packets == 0)
        return;
    const double x = 100 + 190 * minuteInWindow;
    window_.line(x, barTop(1640, scaledHeight(packets)), x, 1640, 7, colours::yellow);
}

void LoadGraphs::drawDayBar(std::int16_t minuteOfDay, std::int16_t packets) {
    if (packets == 0)
        return;
    const double x = 250 + 4.2 * minuteOfDay;
    // The column runs up through the busy text's band.
    busyShown_.clear();
    day_.line(x, 0, x, 1660, 2, colours::grey);
    // The colour tells the real load; only the height follows the divided count.
    day_.line(x, barTop(1660, scaledHeight(packets)), x, 1660, 2, loadColour(packets));
}

void LoadGraphs::drawBusy(double minutePercent, double recentPercent) {
    // The caption band of the day graph, right of its caption; only bars beyond 45
    // packets a minute reach it.
    const std::string caption = busyCaption(minutePercent, recentPercent);
    if (caption == busyShown_)
        return;
    day_.fillBox(3150, 0, 6360, 250, colours::grey);
    day_.text(3600, 45, caption, colours::black);
    busyShown_ = caption;
}

void LoadGraphs::clearDistribution() {
    distribution_.clear();
}

void LoadGraphs::clearWindow() {
    window_.clear();
}

void LoadGraphs::clearDay() {
    busyShown_.clear();
    day_.clear();
}

std::int16_t LoadGraphs::scaledHeight(std::int16_t packets) const {
    const std::int16_t factor = settings_.DIVIDE_BY_FACTOR;
    if (factor == 0)
        return packets;
    return saturateInt16(roundHalfEven(static_cast<double>(packets) / factor));
}

}  // namespace bremora
