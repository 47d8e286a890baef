/*
 * Decides whether the own station may transmit from the callsign and position in the settings. It
 * returns the reason for the status line, or an empty text when both are usable.
 */
#include "core/network/station_check.h"

#include "core/util/text.h"

namespace bremora {

namespace {

// Only digits count here. Hemisphere letters, dots and blanks are passed over, so "0000.00N"
// counts as zero, and so does a text with no digits.
bool allDigitsZero(std::string_view text) {
    for (const char c : text) {
        if (isDigit(c) && c != '0')
            return false;
    }
    return true;
}

}  // namespace

bool isPlaceholderCallsign(std::string_view callsign) {
    const std::string call = toUpperAscii(trimBlanksView(callsign));
    // The part before the first "-", so "n0call-7" is compared as "N0CALL".
    const std::string_view base = std::string_view(call).substr(0, call.find('-'));
    return base.empty() || base == "NOCALL" || base == "N0CALL";
}

bool isZeroPosition(std::string_view latitude, std::string_view longitude) {
    return allDigitsZero(latitude) && allDigitsZero(longitude);
}

std::string whyStationCannotTransmit(const Settings& settings) {
    // A blank callsign is checked first so that it gets its own message.
    if (trimBlanksView(settings.CALLSIGN).empty())
        return "Nothing transmitted: no callsign is set; enter yours in Setup";
    if (isPlaceholderCallsign(settings.CALLSIGN)) {
        return "Nothing transmitted: " + trimBlanks(settings.CALLSIGN) +
               " is no callsign; enter yours in Setup";
    }
    if (isZeroPosition(settings.LATITUDE, settings.LONGITUDE))
        return "Nothing transmitted: the position is 0/0; enter your latitude and longitude in "
               "Setup";
    return {};
}

}  // namespace bremora
