#pragma once
// Who loads the channel today: every counted frame is classed as direct, digipeated or a
// duplicate, its airtime goes to the day's split and to its sender's row. The table is
// bounded and allocated once, so that a heard frame allocates nothing.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/channel/duplicate_window.h"
#include "core/channel/quietest_stations.h"
#include "core/stats/airtime.h"
#include "core/stats/airtime_class.h"
#include "core/util/date_time.h"

namespace bremora {

// A short text held in place, cut at its room.
template <std::size_t N>
struct FixedText {
    std::array<char, N> chars{};
    std::uint8_t length = 0;

    void assign(std::string_view text) {
        length = static_cast<std::uint8_t>(std::min(text.size(), N));
        std::copy_n(text.data(), length, chars.data());
    }
    std::string_view view() const { return {chars.data(), length}; }
};

struct ChannelStation {
    // Intervals kept for the median: the last ones of the day.
    static constexpr std::size_t kIntervals = 31;

    static constexpr std::size_t kCallsignRoom = 12;

    FixedText<kCallsignRoom> callsign;
    // The via entries it asks for: from its first frame heard direct, else from its first
    // frame with the entries already taken left out.
    FixedText<90> path;
    bool pathHeardDirect = false;
    std::uint32_t frames = 0;      // its own frames, duplicates not included
    std::uint32_t digipeated = 0;  // of those, heard only through a digipeater
    std::uint32_t duplicates = 0;  // copies of frames already heard
    AirtimeSplit<double> airtime{};
    std::int64_t firstHeard = 0;  // seconds, as toSeconds gives them
    std::int64_t lastHeard = 0;
    std::int64_t lastOwnFrame = 0;
    // Seconds between its own frames, the newest at intervalNext - 1; capped at 65535.
    std::array<std::uint16_t, kIntervals> intervals{};
    std::uint8_t intervalCount = 0;
    std::uint8_t intervalNext = 0;
    std::uint64_t positionKey = 0;
    bool positionKnown = false;
    bool moved = false;
    std::int16_t maxHops = 0;
    // Heard since its figures were last kept in the history file.
    bool changed = false;

    // The kept intervals, oldest first; returns how many.
    std::size_t intervalsInOrder(std::array<std::uint16_t, kIntervals>& out) const;
    // Sets the kept intervals from `ordered`, oldest first; only the last kIntervals count.
    void setIntervals(std::span<const std::uint16_t> ordered);

    double totalAirtime() const { return airtime[0] + airtime[1] + airtime[2]; }
    // The median of the kept intervals; -1 before the second frame.
    double medianIntervalSeconds() const;
};

class ChannelStations {
  public:
    static constexpr std::size_t kCapacity = 5000;

    ChannelStations();

    // One counted frame, as rebuilt from the monitor text with "*" after the repeated
    // via entries, that held the channel `airtimeSeconds`. Returns its class.
    AirtimeClass frameHeard(const HeardFrame& frame, double airtimeSeconds,
                            std::int64_t nowSeconds);
    // A new day: every station and the split start afresh.
    void clear();
    // The day as it was kept before a restart: `stations` (the first kCapacity), the
    // day's split and the stations dropped from it. Nothing counts as changed.
    void restore(std::span<const ChannelStation> stations, const AirtimeSplit<double>& dayAirtime,
                 std::uint32_t dropped);
    // How many times the table was cleared: a new count means a new day.
    std::uint32_t clears() const { return clears_; }

    // The indexes of the stations heard since markKept, into `out` (its room reused).
    void changedStations(std::vector<std::uint16_t>& out) const;
    // The callsigns dropped since markKept; overflowed when more went than the list holds.
    std::span<const FixedText<ChannelStation::kCallsignRoom>> droppedSinceKept() const {
        return {droppedNames_.data(), droppedNameCount_};
    }
    bool droppedListOverflowed() const { return droppedOverflow_; }
    // The stations at `kept` and every dropped one are in the history file now.
    void markKept(std::span<const std::uint16_t> kept);
    // After a minute's roll-over: the day end's (at 23:59) clears the table, once the
    // day's files have been written from it.
    void minuteClosed(const DateTime& now);

    // The stations in no particular order; at most kCapacity.
    const std::vector<ChannelStation>& stations() const { return stations_; }
    // The day's airtime per class, including stations dropped from a full table.
    const AirtimeSplit<double>& dayAirtime() const { return dayAirtime_; }
    double dayTotalAirtime() const { return dayAirtime_[0] + dayAirtime_[1] + dayAirtime_[2]; }
    // Stations dropped today to make room.
    std::uint32_t droppedStations() const { return dropped_; }
    // Changes with every frame heard; a view refreshes only when it moved.
    std::uint64_t generation() const { return generation_; }
    // The memory the table holds, full or not: it is allocated once.
    static std::size_t memoryBytes();

  private:
    ChannelStation& stationOf(std::string_view callsign, std::int64_t nowSeconds);
    void dropQuietest();
    void rebuildIndex();
    std::size_t slotOf(std::string_view callsign) const;
    // Empties the index slot `slot`, moving up the entries after it that would no longer
    // be found past the hole.
    void removeSlot(std::size_t slot);

    std::vector<ChannelStation> stations_;
    // Open addressing by callsign hash: index into stations_, or -1.
    static constexpr std::size_t kIndexSize = 8192;
    std::vector<std::int16_t> index_;
    QuietestStations<kCapacity> quietest_;
    DuplicateWindow duplicates_;
    AirtimeSplit<double> dayAirtime_{};
    std::uint32_t dropped_ = 0;
    std::uint64_t generation_ = 0;
    std::uint32_t clears_ = 0;
    // Dropped since kept: a full minute's worth of new stations on a full table.
    static constexpr std::size_t kDroppedNames = 512;
    std::vector<FixedText<ChannelStation::kCallsignRoom>> droppedNames_;
    std::size_t droppedNameCount_ = 0;
    bool droppedOverflow_ = false;
};

}  // namespace bremora
