#pragma once
// The day's airtime split as one bar: direct, digipeated and duplicate frames side by
// side in proportion, with the shares written below.
#include "core/stats/airtime_class.h"
#include "core/util/canvas.h"

namespace bremora {

inline constexpr Rgb kDirectColour{60, 157, 78};
inline constexpr Rgb kDigipeatedColour{232, 194, 40};
inline constexpr Rgb kDuplicateColour{210, 69, 59};

// Clears `canvas` and draws the bar across `widthTwips`, `barTwips` high, the legend
// below it. An empty day draws a grey bar and "No frames heard yet".
void drawAirtimeSplit(Canvas& canvas, const AirtimeSplit<double>& airtime, double widthTwips,
                      double barTwips);

// "Direct 42.3 %   Digipeated 40.0 %   Duplicates 17.7 %   (1234.5 s)".
std::string airtimeSplitText(const AirtimeSplit<double>& airtime);

}  // namespace bremora
