#pragma once
// The own beacons as AX.25 UI frames, the bytes a KISS TNC puts on the air (it adds
// flags and FCS): the same source, destination and digipeater path that the AGW "V"
// and "M" frames name.
#include <string>
#include <string_view>

namespace bremora {

struct Ax25UiFrameBuild {
    std::string bytes;
    std::string error;  // non-empty: the frame was refused and `bytes` is empty
};

// `path` is UNPROTO: digipeaters separated by commas, empty for none. Every address must
// be a callsign of 1 to 6 capitals and digits with an optional SSID 0-15, and at most 8
// digipeaters; anything else is refused rather than sent corrupted.
Ax25UiFrameBuild buildAx25UiFrame(std::string_view source, std::string_view destination,
                                  std::string_view path, std::string_view info);

}  // namespace bremora
