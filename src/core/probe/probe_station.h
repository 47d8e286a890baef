#pragma once
// One station of the probe table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/probe/phg.h"

namespace bremora {

inline constexpr std::size_t kProbeTableSize = 1001;
// The longest APRS callsign: six characters, "-" and a two-digit SSID, and a spare one.
inline constexpr std::size_t kMaxProbeCallsignLength = 10;

// Instants are whole seconds of the local wall clock (toSeconds), so that the 5-minute
// repeat rule and the minute counts hold exactly at every boundary.
struct ProbeStation {
    // The values of the probe that opened the current probe hour.
    PhgValues phg;
    std::int64_t lastProbe = 0;
    // hourStart + 60 minutes; a probe at or after it opens the next probe hour.
    std::int64_t hourEnd = 0;
    std::int64_t hourStart = 0;
    // Probes accepted within the current probe hour, the opening one included.
    std::int16_t actual = 0;
    // Digipeater hops of the probe that opened the current probe hour.
    std::int16_t hops = 0;
    // As the decoder handed it over; compared without surrounding spaces.
    std::string callsign;
    bool inUse = false;
    // Percentage, 0 to 100.
    float reliability = 0;
};

}  // namespace bremora
