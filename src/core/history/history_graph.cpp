#include "core/history/history_graph.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace bremora {

namespace {

constexpr double kLeft = 720;
constexpr double kRight = 10080;
constexpr double kTop = 420;
constexpr double kBottom = 4080;
constexpr double kLabelY = 4140;
constexpr Rgb kBusyColour = colours::blue;
// The graphs' font is 9 pixels high, its characters at most 6 wide.
constexpr double kTextHeight = 150;
constexpr double kCharWidth = 90;
// Bars at least this wide are boxes; narrower ones are single strokes.
constexpr double kBarBoxWidth = 45;
// Room between the busy line's points over single-stroke bars (6 pixels).
constexpr double kBusyPointSpacing = 90;

// 1, 2 or 5 times a power of ten, at least `value`.
double niceCeiling(double value) {
    if (value <= 0)
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * power >= value - 1e-9)
            return step * power;
    }
    return 10 * power;
}

std::string decimalText(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// The bars' unit, as the summary and the legend name it.
std::string perBucket(const HistorySpan& span) {
    return span.bucketMinutes == 1 ? "minute" : span.bucketMinutes == 60 ? "hour" : "day";
}

Rgb loadColour(double perMinute) {
    // The 24-hour graph's thresholds, on the bar's average minute.
    if (perMinute < 13)
        return colours::green;
    return perMinute <= 25 ? colours::yellow : colours::red;
}

struct Scale {
    double top;
    double y(double value) const { return kBottom - (kBottom - kTop) * value / top; }
};

void drawAxisLabels(Canvas& canvas, const Scale& scale, double x, Rgb colour, bool percent) {
    for (int i = 0; i <= 4; ++i) {
        const double value = scale.top * i / 4;
        canvas.text(x, scale.y(value) - 100, decimalText(value) + (percent ? "%" : ""), colour);
    }
}

void drawTimeLabels(Canvas& canvas, const HistorySpan& span, double barWidth) {
    const int count = span.bucketCount();
    for (int bucket = 0; bucket < count; ++bucket) {
        const std::int64_t minute =
            span.firstLocalMinute + static_cast<std::int64_t>(bucket) * span.bucketMinutes;
        const DateTime start = fromSeconds(minute * 60);
        std::string label;
        switch (span.kind) {
            case HistorySpanKind::Day:
                if (start.minute == 0 && start.hour % 2 == 0)
                    label = std::to_string(start.hour);
                break;
            case HistorySpanKind::Week:
                if (start.hour == 0)
                    label = weekdayName(weekdayOf(start)) + " " + std::to_string(start.day);
                break;
            case HistorySpanKind::Month:
                if (start.day == 1 || start.day % 5 == 0)
                    label = std::to_string(start.day);
                break;
            case HistorySpanKind::Year:
                if (start.day == 1) {
                    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr",
                                                              "May", "Jun", "Jul", "Aug",
                                                              "Sep", "Oct", "Nov", "Dec"};
                    label = kMonths[start.month - 1];
                }
                break;
        }
        if (label.empty())
            continue;
        const double x = kLeft + barWidth * bucket;
        canvas.line(x, kBottom, x, kBottom + 50, 1, colours::black);
        canvas.text(x, kLabelY, label, colours::black);
    }
}

// A level across the plot, named at `labelX`, its name above the line or below it; a
// name that would leave the plot goes to the other side, clear of the time labels.
void drawLevel(Canvas& canvas, const Scale& scale, double value, const std::string& name,
               double labelX, bool below, Rgb colour) {
    const double y = scale.y(value);
    canvas.line(kLeft, y, kRight, y, 1, colour);
    if (below && y + 15 + kTextHeight > kBottom)
        below = false;
    else if (!below && y - 210 < kTop)
        below = true;
    // On a patch of the plot's grey, so that it reads over the bars.
    const double top = below ? y + 15 : y - 210;
    canvas.fillBox(labelX - 30, top, labelX + kCharWidth * static_cast<double>(name.size()) + 30,
                   top + kTextHeight, colours::grey);
    canvas.text(labelX, top, name, colour);
}

// Buckets per point of the busy line: where the bars are single strokes (a day's
// minutes), a point per few bars keeps the line from covering them. The points share
// the span evenly: 15 minutes a point over a day.
int busyStride(double barWidth, int count) {
    if (barWidth >= kBarBoxWidth)
        return 1;
    int stride = static_cast<int>(std::ceil(kBusyPointSpacing / barWidth));
    while (stride < count && count % stride != 0)
        ++stride;
    return stride;
}

// The busy share of `count` buckets from `first`, over their stored minutes; -1 for none.
double busyPercentOf(const HistoryFigures& figures, int first, int count) {
    std::int64_t minutes = 0;
    std::int64_t hundredths = 0;
    const int end = std::min(first + count, static_cast<int>(figures.buckets.size()));
    for (int i = first; i < end; ++i) {
        minutes += figures.buckets[static_cast<std::size_t>(i)].minutes;
        hundredths += figures.buckets[static_cast<std::size_t>(i)].busyHundredthsSum;
    }
    return minutes == 0 ? -1.0
                        : static_cast<double>(hundredths) / static_cast<double>(minutes) / 100.0;
}

}  // namespace

std::string oneDecimal(double value) {
    char buffer[32];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

void drawHistoryGraph(Canvas& canvas, const HistoryFigures& figures) {
    const HistorySpan& span = figures.span;
    canvas.clear();
    canvas.fillBox(kLeft, kTop, kRight, kBottom, colours::grey);
    canvas.text(kLeft, 60, historySpanTitle(span) + ":  " + historySummaryText(figures),
                colours::black);

    const Scale packets{niceCeiling(static_cast<double>(figures.maxBucket))};
    const Scale busy{niceCeiling(figures.maxBusyPercent)};
    drawAxisLabels(canvas, packets, 60, colours::black, false);
    drawAxisLabels(canvas, busy, kRight + 60, kBusyColour, true);
    canvas.line(kLeft, kTop, kLeft, kBottom, 1, colours::black);
    canvas.line(kLeft, kBottom, kRight, kBottom, 1, colours::black);

    const int count = span.bucketCount();
    const double barWidth = (kRight - kLeft) / count;
    drawTimeLabels(canvas, span, barWidth);
    for (int i = 0; i < count; ++i) {
        const HistoryBucket& bucket = figures.buckets[static_cast<std::size_t>(i)];
        if (bucket.minutes == 0 || bucket.packets == 0)
            continue;
        const Rgb colour = loadColour(bucket.averagePerMinute());
        const double y = packets.y(static_cast<double>(bucket.packets));
        const double x = kLeft + barWidth * i;
        if (barWidth >= kBarBoxWidth) {
            canvas.fillBox(x + barWidth * 0.15, y, x + barWidth * 0.85, kBottom, colour);
        } else {
            canvas.line(x + barWidth / 2, y, x + barWidth / 2, kBottom, 1, colour);
        }
    }
    if (figures.bucketsWithData > 0) {
        // Apart along the line, so that close levels keep their names readable.
        drawLevel(canvas, packets, static_cast<double>(figures.maxBucket),
                  "maximum " + std::to_string(figures.maxBucket), kRight - 1600, false,
                  colours::darkOrange);
        drawLevel(canvas, packets, figures.averageBucket,
                  "average " + oneDecimal(figures.averageBucket), kRight - 3400, false,
                  colours::black);
        drawLevel(canvas, packets, static_cast<double>(figures.minBucket),
                  "minimum " + std::to_string(figures.minBucket), kRight - 5200, true,
                  colours::darkGrey);
    }
    // The busy line joins neighbouring points with data and breaks at gaps; over bars
    // drawn as single strokes it is thin and takes a point per few of them.
    const int stride = busyStride(barWidth, count);
    const int pen = stride > 1 ? 1 : 2;
    double previousX = 0;
    double previousY = -1;
    for (int first = 0; first < count; first += stride) {
        const int width = std::min(stride, count - first);
        const double percent = busyPercentOf(figures, first, width);
        if (percent < 0) {
            previousY = -1;
            continue;
        }
        const double x = kLeft + barWidth * (first + width / 2.0);
        const double y = busy.y(percent);
        if (previousY >= 0)
            canvas.line(previousX, previousY, x, y, pen, kBusyColour);
        previousX = x;
        previousY = y;
    }
    canvas.text(kLeft, kLabelY + 300,
                "Bars: packets per " + perBucket(span) + ".  Lines: minimum, average and maximum " +
                    perBucket(span) + ".",
                colours::black);
    canvas.text(kRight - 2400, kLabelY + 300, "Blue: busy %", kBusyColour);
}

int historyBucketAt(const HistoryFigures& figures, double x) {
    const int count = figures.span.bucketCount();
    if (x < kLeft || x >= kRight || count <= 0)
        return -1;
    return std::min(count - 1, static_cast<int>((x - kLeft) / ((kRight - kLeft) / count)));
}

std::string historyHoverText(const HistoryFigures& figures, int bucket) {
    if (bucket < 0 || bucket >= static_cast<int>(figures.buckets.size()))
        return "";
    const HistoryBucket& b = figures.buckets[static_cast<std::size_t>(bucket)];
    std::string text = historyBucketTitle(figures.span, bucket) + ": ";
    if (b.minutes == 0)
        return text + "no minutes stored";
    text += std::to_string(b.packets) + " packets in " + std::to_string(b.minutes) +
            (b.minutes == 1 ? " minute" : " minutes");
    if (b.minutes > 1) {
        text += ", per minute " + std::to_string(b.minPerMinute) + " to " +
                std::to_string(b.maxPerMinute) + " (average " + oneDecimal(b.averagePerMinute()) +
                ")";
    }
    char buffer[32];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, b.busyPercent(), std::chars_format::fixed, 2);
    return text + ", busy " + std::string(buffer, ec == std::errc() ? end : buffer) + " %";
}

std::string historySummaryText(const HistoryFigures& figures) {
    if (figures.bucketsWithData == 0)
        return "No minutes stored";
    return std::to_string(figures.totalPackets) + " packets; per " + perBucket(figures.span) +
           " minimum " + std::to_string(figures.minBucket) + ", average " +
           oneDecimal(figures.averageBucket) + ", maximum " + std::to_string(figures.maxBucket);
}

}  // namespace bremora
