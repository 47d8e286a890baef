/*
 * Draws the day's three airtime classes as one bar split in proportion and writes the same shares
 * as a legend line. A total that is not above zero gets a grey bar and a fixed text instead.
 */
#include "core/channel/airtime_split_bar.h"

#include <string>

#include "core/channel/station_rows.h"

namespace bremora {

namespace {

constexpr const char* kClassNames[kAirtimeClasses] = {"Direct", "Digipeated", "Duplicates"};
constexpr Rgb kClassColours[kAirtimeClasses] = {kDirectColour, kDigipeatedColour, kDuplicateColour};

double totalOf(const AirtimeSplit<double>& airtime) {
    return airtime[0] + airtime[1] + airtime[2];
}

}  // namespace

std::string airtimeSplitText(const AirtimeSplit<double>& airtime) {
    const double total = totalOf(airtime);
    // The negated test also catches a total that is not a number, so it counts as empty too.
    if (!(total > 0.0))
        return "No frames heard yet";
    std::string text;
    for (std::size_t c = 0; c < kAirtimeClasses; ++c) {
        text += kClassNames[c];
        text += ' ';
        text += fixedText(sharePercent(airtime[c], total), 1);
        text += " %   ";
    }
    return text + "(" + fixedText(total, 1) + " s)";
}

void drawAirtimeSplit(Canvas& canvas, const AirtimeSplit<double>& airtime, double widthTwips,
                      double barTwips) {
    canvas.clear();
    const double total = totalOf(airtime);
    if (!(total > 0.0)) {
        canvas.fillBox(0, 0, widthTwips, barTwips, colours::grey);
    } else {
        double x = 0.0;
        for (std::size_t c = 0; c < kAirtimeClasses; ++c) {
            // Each width is the class's share of widthTwips, e.g. 30 of 100 s across 3000 twips
            // gives 900. x moves on by it, so the boxes meet edge to edge.
            const double width = airtime[c] > 0.0 ? airtime[c] / total * widthTwips : 0.0;
            if (width > 0.0)
                canvas.fillBox(x, 0, x + width, barTwips, kClassColours[c]);
            x += width;
        }
    }
    canvas.text(0, barTwips + 30, airtimeSplitText(airtime), colours::black);
}

}  // namespace bremora
