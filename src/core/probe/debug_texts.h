#pragma once
// The texts of the Debug window's fields.
#include <array>
#include <string>
#include <string_view>

#include "core/probe/probe_table_view.h"

namespace bremora {

// "Expected # of Probes", "Probe Received", "Actual # of probes", "Reliability" and
// "Hour Start Time", in that order.
std::array<std::string, 5> debugCounterTexts(const ProbeDebugCounters& counters);

// A percentage as a plain decimal number of up to 7 significant digits: 66.66666.
std::string reliabilityText(float reliability);

// A packet's text with its carriage returns turned into line breaks for a label.
std::string debugFieldText(std::string_view text);

}  // namespace bremora
