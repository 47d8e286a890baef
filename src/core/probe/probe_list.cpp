#include "core/probe/probe_list.h"

#include "core/util/rounding.h"
#include "core/util/text.h"

namespace bremora {

std::string probeListLine(const ProbeStation& station) {
    const std::string percent = std::to_string(roundHalfEven(station.reliability));
    std::string line = padRight(station.callsign, 10);
    line += ' ';
    line += percent;
    line += '%';
    if (percent.size() < 4)
        line.append(4 - percent.size(), ' ');
    line += " ( ";
    line += std::to_string(station.hops);
    line += " )";
    return line;
}

std::vector<std::string> probeListLines(std::span<const ProbeStation> stations) {
    std::vector<std::string> lines;
    for (const ProbeStation& station : stations) {
        if (station.inUse)
            lines.push_back(probeListLine(station));
    }
    return lines;
}

}  // namespace bremora
