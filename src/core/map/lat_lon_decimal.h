#pragma once
// Dot-form latitudes and longitudes (52.41.00N, 002.30.00W) as decimal degrees.
#include <string_view>

namespace bremora {

// Decimal degrees of a dot-form text, north and east positive; "," counts as ".".
// -1 when the text cannot be read (no hemisphere letter, no ".", degrees that are
// not plain decimal digits, a value beyond single precision). Single precision, as the
// map calibration holds it.
float convertLatORLontoDecimal(std::string_view LatORLon);

}  // namespace bremora
