/*
 * Hop station texts are shared immutable strings, so neighbouring minutes with equal text can hold
 * one copy; null means no text.
 */
#include "core/stats/minute_slot.h"

namespace bremora {

const std::string& MinuteSlot::hopStationText(std::size_t bucket) const {
    static const std::string none;
    const auto& text = hopStations[bucket];
    return text ? *text : none;
}

void MinuteSlot::setHopStationText(std::size_t bucket, std::string_view text) {
    auto& stored = hopStations[bucket];
    // Empty text is stored as null; equal text keeps the current pointer, so a copy shared earlier
    // stays shared.
    if (text.empty()) {
        stored.reset();
    } else if (!stored || *stored != text) {
        stored = std::make_shared<const std::string>(text);
    }
}

void MinuteSlot::shareHopStationsWith(const MinuteSlot& other) {
    for (std::size_t bucket = 0; bucket < kHopBuckets; ++bucket) {
        auto& mine = hopStations[bucket];
        const auto& theirs = other.hopStations[bucket];
        if (mine && theirs && mine != theirs && *mine == *theirs)
            mine = theirs;
    }
}

void MinuteSlot::clear() {
    // topTotal is left alone: it is read only with filled set, and rewritten when stored.
    hopReliability.fill(0);
    for (auto& stations : hopStations)
        stations.reset();
    packets = 0;
    busyHundredthsPercent = 0;
    busySplitHundredths.fill(0);
    filled = false;
    // Swapping with an empty string frees its buffer, which clear() need not do.
    std::string().swap(topUser);
}

}  // namespace bremora
