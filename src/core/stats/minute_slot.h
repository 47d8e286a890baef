#pragma once
// One minute of the 24-hour store, the store itself and one sender of the current minute.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/stats/airtime_class.h"

namespace bremora {

// Number of digipeater hop buckets (0..8 hops) copied from the probe table each minute.
inline constexpr std::size_t kHopBuckets = 9;

struct MinuteSlot {
    std::int16_t packets = 0;
    // Average reliability per hop bucket as it stood when the minute was stored; 0 where none.
    std::array<std::int16_t, kHopBuckets> hopReliability{};
    // The probe stations of each hop bucket with their reliability; null where none. A
    // stable network lists the same stations minute after minute, so consecutive minutes
    // with the same text share one copy (read it through hopStationText).
    std::array<std::shared_ptr<const std::string>, kHopBuckets> hopStations;
    // The busiest sender of the minute; "" when nobody was tallied.
    std::string topUser;
    // Stored since the store was last cleared; readers skip slots that are not.
    bool filled = false;
    std::int16_t topTotal = 0;
    // The share of the minute the counted packets held the channel (their airtime over
    // 60 s), in hundredths of a percent: 10000 is a channel busy all minute. More than
    // one channel can be monitored at once, so it may exceed 10000.
    std::int16_t busyHundredthsPercent = 0;
    // The busy share by how its frames were heard, in the same hundredths, indexed by
    // AirtimeClass: straight from the sender, only through a digipeater, or a copy.
    AirtimeSplit<std::int16_t> busySplitHundredths{};

    // The stations of a hop bucket; "" where none.
    const std::string& hopStationText(std::size_t bucket) const;
    // A new copy, unless the slot already holds that very text.
    void setHopStationText(std::size_t bucket, std::string_view text);
    // Takes over the copies of `other` wherever the texts are equal.
    void shareHopStationsWith(const MinuteSlot& other);
    // Empties the slot and gives the room of its texts back.
    void clear();
};

// Indexed by minute of day. Slot 1440 is never stored and stays clear.
inline constexpr std::size_t kMinuteStoreSize = 1441;
using MinuteStore = std::array<MinuteSlot, kMinuteStoreSize>;

struct TopUserEntry {
    std::string callsign;
    std::int16_t packets = 0;
};

// The minute being counted when the program stopped, kept so that a start within the
// same minute carries on counting it.
struct MinuteInProgress {
    int minuteOfDay = -1;  // -1: none
    std::int16_t packets = 0;
    double airtimeSeconds = 0.0;
    // The senders tallied so far, in the order they were first heard.
    std::vector<TopUserEntry> senders;
};

}  // namespace bremora
