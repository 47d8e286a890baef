#pragma once
// Where each callsign stands in a table of stations, hashed with open addressing: a
// station is found without a walk through the table, and one added or removed costs no
// allocation. The index holds only places; the table keeps the callsigns, which the
// index reads through `callsignOf(place)`.
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace bremora {

template <std::size_t Capacity>
class CallsignIndex {
  public:
    static constexpr std::int16_t kNone = -1;

    CallsignIndex() { slots_.fill(kNone); }

    // The place of `callsign`, kNone if it has none.
    template <typename CallsignOf>
    std::int16_t find(std::string_view callsign, const CallsignOf& callsignOf) const {
        return slots_[slotOf(callsign, callsignOf)];
    }

    // `callsign` must not be in the index yet.
    template <typename CallsignOf>
    void insert(std::string_view callsign, std::int16_t place, const CallsignOf& callsignOf) {
        slots_[slotOf(callsign, callsignOf)] = place;
    }

    // The places after the one freed move back towards their home slot, so that every
    // search still meets its place before an empty slot.
    template <typename CallsignOf>
    void erase(std::string_view callsign, const CallsignOf& callsignOf) {
        std::size_t hole = slotOf(callsign, callsignOf);
        if (slots_[hole] == kNone)
            return;
        slots_[hole] = kNone;
        for (std::size_t next = (hole + 1) & kMask; slots_[next] != kNone;
             next = (next + 1) & kMask) {
            const std::size_t home = hashOf(callsignOf(slots_[next])) & kMask;
            // It may move back unless its home lies after the hole, up to where it stands.
            const bool homeBetween =
                hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (homeBetween)
                continue;
            slots_[hole] = slots_[next];
            slots_[next] = kNone;
            hole = next;
        }
    }

  private:
    // Twice the places at least: a search soon meets an empty slot.
    static constexpr std::size_t kSlots = std::bit_ceil(2 * Capacity);
    static constexpr std::size_t kMask = kSlots - 1;

    // FNV-1a: a callsign is a handful of characters.
    static std::size_t hashOf(std::string_view text) {
        std::uint32_t hash = 2166136261U;
        for (const char c : text)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
        return hash;
    }

    // The slot holding `callsign`'s place, or the empty one where it would go.
    template <typename CallsignOf>
    std::size_t slotOf(std::string_view callsign, const CallsignOf& callsignOf) const {
        std::size_t slot = hashOf(callsign) & kMask;
        while (slots_[slot] != kNone && callsignOf(slots_[slot]) != callsign)
            slot = (slot + 1) & kMask;
        return slot;
    }

    std::array<std::int16_t, kSlots> slots_;
};

}  // namespace bremora
