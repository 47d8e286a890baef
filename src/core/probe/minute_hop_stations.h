#pragma once
// The one place that reads the per-hop station texts of a stored minute, so that the
// way a minute keeps them can change without touching its readers.
#include <cstddef>
#include <string_view>

#include "core/stats/minute_slot.h"

namespace bremora {

// The stations of hop bucket `bucket` as they stood when the minute was stored; "" where none.
inline std::string_view hopStationsText(const MinuteSlot& slot, std::size_t bucket) {
    return slot.hopStations[bucket];
}

}  // namespace bremora
