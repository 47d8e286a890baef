/*
 * Keeps one bounded row per sender for the day, found through an open-addressed hash index of
 * positions in stations_. frameHeard classes each frame through the duplicate window, adds its
 * airtime to the day's split and then to its sender's row, which stationOf finds or creates. On a
 * full table dropQuietest evicts the row quietest_ picks, moves the last row into its place and
 * repairs the index. The changed flags and the dropped-name list hold what markKept has not yet
 * taken.
 */
#include "core/channel/channel_stations.h"

#include <algorithm>

#include "core/channel/via_path.h"
#include "core/decode/path_analysis.h"
#include "core/util/text_key.h"

namespace bremora {

// Only the used slots are sorted, so their order in the ring does not matter. E.g. gaps 20, 60,
// 30, 40 sort to 20, 30, 40, 60 and give (30 + 40) / 2 = 35.
double ChannelStation::medianIntervalSeconds() const {
    if (intervalCount == 0)
        return -1.0;
    std::array<std::uint16_t, kIntervals> sorted = intervals;
    const auto used = sorted.begin() + intervalCount;
    std::sort(sorted.begin(), used);
    const std::size_t middle = intervalCount / 2;
    if (intervalCount % 2 == 1)
        return sorted[middle];
    return (sorted[middle - 1] + sorted[middle]) / 2.0;
}

std::size_t ChannelStation::intervalsInOrder(std::array<std::uint16_t, kIntervals>& out) const {
    // The oldest slot lies intervalCount places behind intervalNext, and kIntervals is added first
    // so the unsigned sum cannot wrap. E.g. next 2, count 5 gives (2 + 31 - 5) % 31 = 28.
    const std::size_t oldest = (intervalNext + kIntervals - intervalCount) % kIntervals;
    for (std::size_t i = 0; i < intervalCount; ++i)
        out[i] = intervals[(oldest + i) % kIntervals];
    return intervalCount;
}

void ChannelStation::setIntervals(std::span<const std::uint16_t> ordered) {
    if (ordered.size() > kIntervals)
        ordered = ordered.last(kIntervals);
    intervals = {};
    std::copy(ordered.begin(), ordered.end(), intervals.begin());
    intervalCount = static_cast<std::uint8_t>(ordered.size());
    // Written from slot 0 onwards, so the next write goes right after the last one; a full ring
    // wraps to 0, which is then the oldest.
    intervalNext = static_cast<std::uint8_t>(ordered.size() % kIntervals);
}

// Reserving the full capacity means emplace_back never reallocates, so references handed out by
// stationOf stay valid.
ChannelStations::ChannelStations() : index_(kIndexSize, -1), droppedNames_(kDroppedNames) {
    stations_.reserve(kCapacity);
}

std::size_t ChannelStations::memoryBytes() {
    return kCapacity * sizeof(ChannelStation) + kIndexSize * sizeof(std::int16_t) +
           kDroppedNames * sizeof(FixedText<ChannelStation::kCallsignRoom>) +
           sizeof(ChannelStations);
}

std::size_t ChannelStations::slotOf(std::string_view callsign) const {
    // Linear probing from the callsign's hash, stopping at an empty slot or at this callsign's;
    // the caller tells the two apart by -1. At most 5000 of 8192 slots are filled, so an empty one
    // is always reached.
    std::size_t slot = textKey(callsign) % kIndexSize;
    while (index_[slot] >= 0 &&
           stations_[static_cast<std::size_t>(index_[slot])].callsign.view() != callsign)
        slot = (slot + 1) % kIndexSize;
    return slot;
}

void ChannelStations::rebuildIndex() {
    std::fill(index_.begin(), index_.end(), -1);
    for (std::size_t i = 0; i < stations_.size(); ++i)
        index_[slotOf(stations_[i].callsign.view())] = static_cast<std::int16_t>(i);
}

void ChannelStations::removeSlot(std::size_t slot) {
    constexpr std::size_t kMask = kIndexSize - 1;
    static_assert((kIndexSize & kMask) == 0);
    std::size_t hole = slot;
    // Walks the probe run after the hole up to an empty slot; an entry that moves leaves its own
    // slot as the new hole. E.g. hole 10 and an entry at 12 with home 9: distances 3 and 2, so it
    // moves to 10.
    for (std::size_t at = (hole + 1) & kMask; index_[at] >= 0; at = (at + 1) & kMask) {
        const std::size_t home =
            textKey(stations_[static_cast<std::size_t>(index_[at])].callsign.view()) & kMask;
        // An entry whose home lies between the hole and where it stands stays put.
        if (((at - home) & kMask) >= ((at - hole) & kMask)) {
            index_[hole] = index_[at];
            hole = at;
        }
    }
    index_[hole] = -1;
}

void ChannelStations::dropQuietest() {
    // quietest_ is built from the whole table whenever it is not active, as after a reset.
    if (!quietest_.active())
        quietest_.build(stations_);
    const std::size_t place = quietest_.quietest(stations_);
    const std::size_t last = stations_.size() - 1;
    ChannelStation& quietest = stations_[place];
    // Names beyond the list's room are not kept, and the overflow flag tells the reader the list
    // is incomplete.
    if (droppedNameCount_ < droppedNames_.size())
        droppedNames_[droppedNameCount_++] = quietest.callsign;
    else
        droppedOverflow_ = true;
    removeSlot(slotOf(quietest.callsign.view()));
    if (place != last) {
        // The last station fills the hole, and its index entry follows it.
        index_[slotOf(stations_[last].callsign.view())] = static_cast<std::int16_t>(place);
        quietest = stations_[last];
    }
    stations_.pop_back();
    ++dropped_;
    quietest_.rescanAround(stations_, place);
    quietest_.rescanAround(stations_, last);
}

ChannelStation& ChannelStations::stationOf(std::string_view callsign, std::int64_t nowSeconds) {
    // Cut as it is stored, so that a long text finds its own row again.
    const std::string_view key = callsign.substr(0, ChannelStation::kCallsignRoom);
    std::size_t slot = slotOf(key);
    if (index_[slot] >= 0)
        return stations_[static_cast<std::size_t>(index_[slot])];
    // Dropping a row changes the index, so the slot found before is looked up again.
    if (stations_.size() == kCapacity) {
        dropQuietest();
        slot = slotOf(key);
    }
    ChannelStation& station = stations_.emplace_back();
    station.callsign.assign(key);
    station.firstHeard = nowSeconds;
    index_[slot] = static_cast<std::int16_t>(stations_.size() - 1);
    return station;
}

AirtimeClass ChannelStations::frameHeard(const HeardFrame& frame, double airtimeSeconds,
                                         std::int64_t nowSeconds) {
    ++generation_;
    const bool repeated = anyRepeated(frame.digipeaters);
    const std::uint64_t key = duplicateKey(frame.source, frame.destination, frame.info);
    // A frame heard direct is a transmission of its sender, never a copy: a station that
    // sends the same text every 20 s sends it every 20 s. A repeated frame is a copy when
    // the same frame was heard within 30 s.
    bool duplicate = false;
    // Direct frames are remembered without a check, so their repeated copies within the window
    // count as duplicates.
    if (repeated)
        duplicate = duplicates_.seenElseRemember(key, nowSeconds);
    else
        duplicates_.remember(key, nowSeconds);
    const AirtimeClass kind = duplicate  ? AirtimeClass::Duplicate
                              : repeated ? AirtimeClass::Digipeated
                                         : AirtimeClass::Direct;
    const double airtime = airtimeSeconds > 0.0 ? airtimeSeconds : 0.0;
    dayAirtime_[classIndex(kind)] += airtime;
    // A frame whose sender the monitor text did not show loads the channel all the same,
    // but has no row to go to.
    if (frame.source.empty())
        return kind;

    ChannelStation& station = stationOf(frame.source, nowSeconds);
    station.airtime[classIndex(kind)] += airtime;
    if (quietest_.active())
        quietest_.changed(stations_, static_cast<std::size_t>(&station - stations_.data()));
    station.lastHeard = nowSeconds;
    station.changed = true;
    if (repeated)
        station.maxHops = std::max(station.maxHops, countHops(frame.digipeaters));
    if (duplicate) {
        ++station.duplicates;
        return kind;
    }

    // Intervals start with the second own frame. The gap is clamped to 0..65535, so a clock set
    // back or a gap over about 18 hours still fits 16 bits.
    if (station.frames > 0) {
        const std::int64_t gap =
            std::clamp<std::int64_t>(nowSeconds - station.lastOwnFrame, 0, 0xFFFF);
        station.intervals[station.intervalNext] = static_cast<std::uint16_t>(gap);
        station.intervalNext =
            static_cast<std::uint8_t>((station.intervalNext + 1) % ChannelStation::kIntervals);
        station.intervalCount = static_cast<std::uint8_t>(
            std::min<std::size_t>(station.intervalCount + 1u, ChannelStation::kIntervals));
    }
    station.lastOwnFrame = nowSeconds;
    ++station.frames;
    if (repeated)
        ++station.digipeated;
    // The path comes from the first frame and is replaced once by the first frame heard direct,
    // after which it stays.
    if (station.frames == 1 || (!repeated && !station.pathHeardDirect)) {
        station.path.assign(unrepeatedEntries(frame.digipeaters));
        station.pathHeardDirect = !repeated;
    }

    const std::string_view position = positionText(frame.info);
    if (!position.empty()) {
        // When isMicE holds, the destination's key is folded in as well, so a change in either
        // counts as a move.
        std::uint64_t key = textKey(position);
        if (isMicE(frame.info))
            key ^= textKey(frame.destination) * 31;
        if (station.positionKnown && key != station.positionKey)
            station.moved = true;
        station.positionKey = key;
        station.positionKnown = true;
    }
    return kind;
}

void ChannelStations::minuteClosed(const DateTime& now) {
    if (now.hour == 23 && now.minute == 59)
        clear();
}

void ChannelStations::clear() {
    stations_.clear();
    std::fill(index_.begin(), index_.end(), -1);
    quietest_.reset();
    duplicates_.clear();
    dayAirtime_ = {};
    dropped_ = 0;
    droppedNameCount_ = 0;
    droppedOverflow_ = false;
    ++generation_;
    ++clears_;
}

void ChannelStations::restore(std::span<const ChannelStation> stations,
                              const AirtimeSplit<double>& dayAirtime, std::uint32_t dropped) {
    // Stations beyond kCapacity are left out, keeping the table within its reserved room.
    stations_.assign(stations.begin(), stations.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                              stations.size(), kCapacity)));
    for (ChannelStation& station : stations_)
        station.changed = false;
    // The duplicate window starts empty, so frames after a restart are never counted as copies of
    // frames heard before it.
    rebuildIndex();
    quietest_.reset();
    duplicates_.clear();
    dayAirtime_ = dayAirtime;
    dropped_ = dropped;
    droppedNameCount_ = 0;
    droppedOverflow_ = false;
    ++generation_;
}

void ChannelStations::changedStations(std::vector<std::uint16_t>& out) const {
    out.clear();
    for (std::size_t i = 0; i < stations_.size(); ++i) {
        if (stations_[i].changed)
            out.push_back(static_cast<std::uint16_t>(i));
    }
}

void ChannelStations::markKept(std::span<const std::uint16_t> kept) {
    for (const std::uint16_t i : kept) {
        // Indexes outside the table are skipped; the dropped list is emptied whichever stations
        // were given.
        if (i < stations_.size())
            stations_[i].changed = false;
    }
    droppedNameCount_ = 0;
    droppedOverflow_ = false;
}

}  // namespace bremora
