#pragma once
// The History window's graph, drawn in twips: a bar per minute, hour or day with the
// packets it holds, coloured by its load per minute as the 24-hour graph is; the span's
// minimum, average and maximum bar as lines; the busy share as a blue line on its own
// scale at the right.
#include <string>

#include "core/history/history_figures.h"
#include "core/util/canvas.h"

namespace bremora {

inline constexpr int kHistoryGraphWidth = 10800;
inline constexpr int kHistoryGraphHeight = 4800;

void drawHistoryGraph(Canvas& canvas, const HistoryFigures& figures);

// The bar under x (twips), or -1 outside the plot.
int historyBucketAt(const HistoryFigures& figures, double x);

// What hovering over a bar shows: "Mon 07.12.2026 14:00: 734 packets in 60 minutes,
// per minute 3 to 25 (average 12.2), busy 4.31 %"; "... : no minutes stored".
std::string historyHoverText(const HistoryFigures& figures, int bucket);

// "12345 packets; per hour minimum 3, average 73.5, maximum 140", or "No minutes stored".
std::string historySummaryText(const HistoryFigures& figures);

// With one decimal and a decimal point, whatever the process's locale.
std::string oneDecimal(double value);

}  // namespace bremora
