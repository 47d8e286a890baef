/*
 * Finds, decodes and describes PHGR groups in a packet's info field. findGroup is the one scanner
 * behind both isProbePacket and decodePHG, so both agree on which group counts. decodePHG turns
 * its characters into watts, feet, dB, degrees and a rate, and describeProbe puts them back into
 * text.
 */
#include "core/probe/phg.h"

#include "core/util/rounding.h"
#include "core/util/text.h"

namespace bremora {

namespace {

constexpr std::size_t kGroupLength = 9;  // "PHG", four digits, rate character, "/"

bool isGroupAt(std::string_view text, std::size_t pos) {
    if (pos + kGroupLength > text.size())
        return false;
    const std::string_view g = text.substr(pos, kGroupLength);
    return g.substr(0, 3) == "PHG" && isDigit(g[3]) && isDigit(g[4]) && isDigit(g[5]) &&
           isDigit(g[6]) && (isUpperLetter(g[7]) || isDigit(g[7])) && g[8] == '/';
}

// A "PHG" without a full group after it is skipped, and the search goes on from the next
// character, so "PHGx PHG2360A/" still finds the second group.
std::string_view::size_type findGroup(std::string_view text) {
    for (auto pos = text.find("PHG"); pos != std::string_view::npos;
         pos = text.find("PHG", pos + 1)) {
        if (isGroupAt(text, pos))
            return pos;
    }
    return std::string_view::npos;
}

int digitValue(char c) {
    return c - '0';
}

}  // namespace

bool isProbePacket(std::string_view info, std::string_view monitorText) {
    return findGroup(info) != std::string_view::npos && !contains(monitorText, "TCPIP");
}

PhgValues decodePHG(std::string_view info) {
    PhgValues values;
    const auto pos = findGroup(info);
    // Without a group, a power of -1 marks the result and the other fields stay 0.
    if (pos == std::string_view::npos) {
        values.power = -1;
        return values;
    }
    const std::string_view g = info.substr(pos, kGroupLength);
    // For "PHG2360A/": 2 squared is 4 W, 10 << 3 is 80 ft, gain is 6 dB, direction is 0 and rate
    // is 10.
    const int power = digitValue(g[3]);
    values.power = static_cast<std::int16_t>(power * power);
    values.height = std::int32_t{10} << digitValue(g[4]);
    values.gain = static_cast<std::int16_t>(digitValue(g[5]));
    values.direction = static_cast<std::int16_t>(45 * digitValue(g[6]));
    values.rate = rateValue(g[7]);
    return values;
}

std::int16_t rateValue(char rate) {
    if (isDigit(rate))
        return static_cast<std::int16_t>(digitValue(rate));
    // Letters count from 10 at "A" to 35 at "Z"; any other character's code minus 55 goes through
    // saturateInt16.
    return saturateInt16(static_cast<int>(static_cast<unsigned char>(rate)) - 55);
}

std::string directionName(std::int16_t degrees) {
    switch (degrees) {
        case 0:
            return "Omni";
        case 45:
            return "NE";
        case 90:
            return "E";
        case 135:
            return "SE";
        case 180:
            return "S";
        case 225:
            return "SW";
        case 270:
            return "W";
        case 315:
            return "NW";
        case 360:
            return "N";
        default:
            return {};
    }
}

std::string describeProbe(const std::string& callsign, std::int16_t hops, const PhgValues& values) {
    // The lone \r becomes a line break where debugFieldText handles the text. A direction that is
    // not a multiple of 45 from 0 to 360 leaves the name empty.
    return "Callsign -> " + callsign + "    Digis Used -> " + std::to_string(hops) +
           "    Power -> " + std::to_string(values.power) + " Watts    Height -> " +
           std::to_string(values.height) + " Ft \rAnt Gain -> " + std::to_string(values.gain) +
           " dB   Ant Direction -> " + directionName(values.direction);
}

}  // namespace bremora
