#pragma once
// Probes: position beacons carrying a PHGR group ("PHG", four digits, a rate
// character, "/"). Recognition, decoding and the small texts shown for them.
#include <cstdint>
#include <string>
#include <string_view>

namespace bremora {

struct PhgValues {
    std::int16_t power = 0;      // watts; -1 when no group was found
    std::int32_t height = 0;     // feet
    std::int16_t gain = 0;       // dB
    std::int16_t direction = 0;  // degrees, 0 = omnidirectional
    std::int16_t rate = 0;       // probes per hour; 0 makes the probe unusable

    bool operator==(const PhgValues&) const = default;
};

bool isProbePacket(std::string_view info, std::string_view monitorText);
PhgValues decodePHG(std::string_view info);
std::int16_t rateValue(char rate);
std::string directionName(std::int16_t degrees);
std::string describeProbe(const std::string& callsign, std::int16_t hops, const PhgValues& values);

}  // namespace bremora
