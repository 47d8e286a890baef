#pragma once
// /status.json: the figures of /metrics with today's minutes, the monitor stations, the
// probe table, the link and the time; its fields are in docs/status.md.
#include <string>

#include "core/status/status_sources.h"

namespace bremora {

// Replaces `out` (keeping its room) with the document.
void renderStatusJson(const StatusSources& sources, std::string& out);

}  // namespace bremora
