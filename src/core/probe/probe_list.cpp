/*
 * Formats the probe list's lines. writeProbeListLine does the work into a caller's string,
 * probeListLine wraps it for one station, and probeListLines collects one line per in-use station.
 */
#include "core/probe/probe_list.h"

#include <algorithm>
#include <charconv>

#include "core/util/rounding.h"

namespace bremora {

std::string probeListLine(const ProbeStation& station) {
    std::string line;
    writeProbeListLine(station, line);
    return line;
}

void writeProbeListLine(const ProbeStation& station, std::string& line) {
    char percent[24];
    const auto percentEnd =
        std::to_chars(percent, percent + sizeof percent, roundHalfEven(station.reliability)).ptr;
    const auto percentSize = static_cast<std::size_t>(percentEnd - percent);
    char hops[8];
    const auto hopsEnd = std::to_chars(hops, hops + sizeof hops, station.hops).ptr;
    const auto hopsSize = static_cast<std::size_t>(hopsEnd - hops);
    // A callsign longer than 10 or a number longer than 4 widens its column instead of being cut.
    const std::size_t callsignWidth = std::max<std::size_t>(station.callsign.size(), 10);
    const std::size_t percentWidth = std::max<std::size_t>(percentSize, 4);
    // Written in place: the line is resized once and filled piece by piece.
    line.resize(callsignWidth + 1 + percentWidth + 1 + 3 + hopsSize + 2);
    char* out = line.data();
    // The pieces add up to the resized length. For "NOCALL", 67 % and 2 hops: 6 letters, 5 spaces,
    // "67", "%", 2 spaces, " ( ", "2" and " )" make 22 characters.
    out = std::copy(station.callsign.begin(), station.callsign.end(), out);
    out = std::fill_n(out, callsignWidth - station.callsign.size() + 1, ' ');
    out = std::copy(percent, percentEnd, out);
    *out++ = '%';
    out = std::fill_n(out, percentWidth - percentSize, ' ');
    out = std::copy_n(" ( ", 3, out);
    out = std::copy(hops, hopsEnd, out);
    std::copy_n(" )", 2, out);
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
