#pragma once
// The on-air texts of the own beacons and the AGW via list of a digipeater path.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/config/settings.h"
#include "core/util/date_time.h"

namespace bremora {

// Widest load-object name and digipeater callsign that their fixed fields hold.
inline constexpr std::size_t kMaxObjectNameLength = 9;
inline constexpr std::size_t kMaxViaCallLength = 10;

// ";" + BREM_CALL in nine characters + "*" + ddhhnn of `utc` + "z" + position + "? " +
// comment. APRS time stamps ending in "z" are UTC, so the caller hands in UTC.
std::string loadObjectText(const Settings& settings, const DateTime& utc,
                           const std::string& comment);

// "=" + position + "? " + the PHGR text.
std::string probeBeaconText(const Settings& settings, std::string_view phgr);

// One byte holding the number of comma-separated entries, then each entry padded with
// NUL bytes to ten. Entries longer than ten are written whole (they do not fit the
// frame); callers check viaEntriesFit first.
std::string buildViaList(std::string_view path);

// True when no entry of the comma-separated path is longer than ten characters.
bool viaEntriesFit(std::string_view path);

}  // namespace bremora
