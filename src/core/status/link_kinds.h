#pragma once
// The packet source named by COMMS as the `kind` label of the link metrics, and what a
// station names itself by in `bremora_station_info`. A source whose connection state the
// program follows has a row here; adding a kind of link is one row.
#include <optional>
#include <string_view>

#include "core/config/settings.h"

namespace bremora {

// nullopt for a source without a followed connection (UI-View32's links).
std::optional<std::string_view> linkKindOf(std::string_view comms);

// The link label of the station: the kind above, "uiview32", or "none" for a COMMS that
// opens no source.
std::string_view stationLinkOf(std::string_view comms);

// The radio channel the station watches, numbered from 0 as the packet engine numbers
// them: the one MON_ON_PORT counts (its ports start at 1), or, while every port is
// counted (MON_ON_PORT=-1, an engine with one channel), the one the station sends on,
// TX_ON_PORT.
int watchedChannel(const Settings& settings);

}  // namespace bremora
