#pragma once
// Busy shares of the channel as the program writes them.
#include <cstdint>
#include <string>

namespace bremora {

// "3.2": a percentage with one decimal, rounded; never negative.
std::string percentText(double percent);

// The same from a stored minute's hundredths of a percent: 321 gives "3.2"; exact, so a
// file's figures do not depend on floating point.
std::string percentText(std::int16_t hundredthsPercent);

// The main window's line above the seconds of the current minute:
// "Busy 3.2 %, 10 min 2.9 %".
std::string busyCaption(double minutePercent, double recentPercent);

}  // namespace bremora
