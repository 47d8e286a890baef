#pragma once
// /metrics: the live figures in the Prometheus text format, version 0.0.4.
#include <string>

#include "core/status/status_sources.h"

namespace bremora {

inline constexpr const char* kMetricsContentType = "text/plain; version=0.0.4; charset=utf-8";

// Replaces `out` (keeping its room) with one scrape.
void renderMetrics(const StatusSources& sources, std::string& out);

}  // namespace bremora
