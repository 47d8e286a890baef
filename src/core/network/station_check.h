#pragma once
// Whether the own station may transmit: never as a placeholder callsign or from
// position 0/0, which is what a first start's settings hold.
#include <string>
#include <string_view>

#include "core/config/settings.h"

namespace bremora {

// Empty, or NOCALL / N0CALL with or without an SSID, in any letter case.
bool isPlaceholderCallsign(std::string_view callsign);

// A latitude and longitude in position form whose digits are all zero (or absent).
bool isZeroPosition(std::string_view latitude, std::string_view longitude);

// Why no frame may leave the station, for the status line; "" when frames may leave.
std::string whyStationCannotTransmit(const Settings& settings);

// The question of the first start, when the settings file has just been written.
inline constexpr std::string_view kFirstStartOffer =
    "Bremora transmits nothing until your own callsign and position are set. "
    "Open Setup now?";
// The same for a station without a screen, which has no Setup window.
inline constexpr std::string_view kFirstStartHeadlessNote =
    "Nothing is transmitted until your own CALLSIGN, LATITUDE and LONGITUDE are set in "
    "bremora.ini in the program folder";

}  // namespace bremora
