#pragma once
// The web page's view of who loads the channel: the day's airtime split and the five
// stations with the most airtime, as HTML for the marker line
// "<!-- BREMORA CHANNEL STATIONS -->".
#include <string>
#include <string_view>

#include "core/channel/channel_stations.h"

namespace bremora {

inline constexpr std::string_view kChannelStationsMarker = "<!-- BREMORA CHANNEL STATIONS -->";
inline constexpr std::size_t kWebTopStations = 5;

std::string channelStationsHtml(const ChannelStations& stations);

}  // namespace bremora
