#pragma once
// Decimal degrees written as a latitude or longitude text: the dot form (52.40.99N,
// 002.30.00W) of calibration files and the map caption, or the position form (5240.99N,
// 00230.00W) of the settings and of APRS positions.
#include <string>

namespace bremora {

// Minutes are truncated to hundredths, never rounded up (52.6833333 gives 52.40.99N).
// A longitude always has three degree digits. A latitude has two in the position form,
// so that the text reads back with its own degrees, and as many as it needs in the dot
// form (5.30.00N). Negative values are south or west; a value that is not finite gives
// 00.00.00N / 000.00.00W (dot form) or 0000.00N / 00000.00W (position form).
std::string convertDecimaltoLatORLon(double LatORLonDecimal, bool lat, bool withDot);

}  // namespace bremora
