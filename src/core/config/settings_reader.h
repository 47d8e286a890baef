#pragma once
// Turning the text of "bremora.ini" into Settings, apart from any file handling so that
// it can be tried on any bytes.
#include <string_view>

#include "core/config/password_scramble.h"
#include "core/config/settings.h"

namespace bremora {

// Every field with a default gets it back; CALLSIGN, TX_ON_PORT and TX_BEACON keep their
// values. MAPS_DIR becomes `mapsDirDefault`, the default of this system, and `mapDir`
// follows it.
void resetSettingsDefaults(Settings& settings, std::string_view mapsDirDefault = kUiView32MapsDir);

// Resets the defaults, then takes every item of `fileText` in turn. An item sets each key
// that it contains anywhere (exact case), with the item less the key's length as the
// value, so the last occurrence of a key wins. A number that is not a decimal number in
// the 16-bit range leaves its field as it was.
void readSettingsText(std::string_view fileText, Settings& settings,
                      const PasswordScramble& scramble,
                      std::string_view mapsDirDefault = kUiView32MapsDir);

}  // namespace bremora
