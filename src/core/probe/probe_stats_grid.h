#pragma once
// The grid of the statistics window: one row per station of the probe table with its
// reliability, timing and PHGR values.
#include <span>
#include <string>
#include <vector>

#include "core/probe/probe_station.h"
#include "core/probe/text_grid.h"

namespace bremora {

inline constexpr std::size_t kProbeGridColumns = 11;

// The eleven cells of one station, in column order.
std::vector<std::string> probeGridRow(const ProbeStation& station);

// Headers, widths and one row per in-use station in table order.
TextGrid probeStationGrid(std::span<const ProbeStation> stations);

}  // namespace bremora
