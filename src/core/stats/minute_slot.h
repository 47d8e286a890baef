#pragma once
// One minute of the 24-hour store, the store itself and one sender of the current minute.
#include <array>
#include <cstdint>
#include <string>

namespace bremora {

// Number of digipeater hop buckets (0..8 hops) copied from the probe table each minute.
inline constexpr std::size_t kHopBuckets = 9;

struct MinuteSlot {
    std::int16_t packets = 0;
    // Average reliability per hop bucket as it stood when the minute was stored; 0 where none.
    std::array<std::int16_t, kHopBuckets> hopReliability{};
    // The probe stations of each hop bucket with their reliability; "" where none.
    std::array<std::string, kHopBuckets> hopStations;
    // The busiest sender of the minute; "" when nobody was tallied.
    std::string topUser;
    // Stored since the store was last cleared; readers skip slots that are not.
    bool filled = false;
    std::int16_t topTotal = 0;
};

// Indexed by minute of day. Slot 1440 is never stored and stays clear.
inline constexpr std::size_t kMinuteStoreSize = 1441;
using MinuteStore = std::array<MinuteSlot, kMinuteStoreSize>;

struct TopUserEntry {
    std::string callsign;
    std::int16_t packets = 0;
};

}  // namespace bremora
