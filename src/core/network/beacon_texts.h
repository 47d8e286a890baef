#pragma once
// The on-air texts of the own beacons.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/config/settings.h"
#include "core/util/aprs_fields.h"
#include "core/util/date_time.h"

namespace bremora {

// ";" + BREM_CALL in nine characters + "*" + ddhhnn of `utc` + "z" + position + "? " +
// comment. APRS time stamps ending in "z" are UTC, so the caller hands in UTC.
std::string loadObjectText(const Settings& settings, const DateTime& utc,
                           const std::string& comment);

// "=" + position + "? " + the PHGR text.
std::string probeBeaconText(const Settings& settings, std::string_view phgr);

}  // namespace bremora
