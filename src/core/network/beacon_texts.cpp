/*
 * Builds the information fields of the own load object and probe beacon; both carry the same
 * position text, made from LATITUDE and LONGITUDE.
 */
#include "core/network/beacon_texts.h"

#include <cstdio>

#include "core/util/text.h"

namespace bremora {
namespace {

// Zero-padded, so a day, hour or minute below 10 still takes two places (7 gives "07").
std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string ownPosition(const Settings& settings) {
    return settings.LATITUDE + "\\" + settings.LONGITUDE + "? ";
}

}  // namespace

std::string loadObjectText(const Settings& settings, const DateTime& utc,
                           const std::string& comment) {
    // With BREM_CALL "AB1CD" at day 5, 14:03 UTC this gives ";AB1CD    *051403z" followed by the
    // position and the comment.
    return ";" + padRight(settings.BREM_CALL, kMaxObjectNameLength) + "*" + twoDigits(utc.day) +
           twoDigits(utc.hour) + twoDigits(utc.minute) + "z" + ownPosition(settings) + comment;
}

std::string probeBeaconText(const Settings& settings, std::string_view phgr) {
    return "=" + ownPosition(settings) + std::string(phgr);
}

}  // namespace bremora
