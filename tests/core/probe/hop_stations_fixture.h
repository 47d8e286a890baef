#pragma once
// The one place where the probe tests write the stations of a stored minute, so that
// the way a minute keeps them can change without touching every test.
#include <cstddef>
#include <string>

#include "core/stats/minute_slot.h"

namespace bremora::testing {

inline void setHopStations(MinuteSlot& slot, std::size_t bucket, std::string text) {
    slot.hopStations[bucket] = std::move(text);
}

}  // namespace bremora::testing
