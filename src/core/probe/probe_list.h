#pragma once
// The lines of the "Probe Mon Stations" list: callsign, reliability and hop count.
#include <span>
#include <string>
#include <vector>

#include "core/probe/probe_station.h"

namespace bremora {

// Callsign padded to 10, " ", rounded reliability and "%" padded as if the number had
// 4 characters, " ( ", hops, " )": "NOCALL     67%   ( 2 )".
std::string probeListLine(const ProbeStation& station);
// The same written into `line`, which keeps its room: no allocation once it has some.
void writeProbeListLine(const ProbeStation& station, std::string& line);

// One line per in-use station, in table order.
std::vector<std::string> probeListLines(std::span<const ProbeStation> stations);

}  // namespace bremora
