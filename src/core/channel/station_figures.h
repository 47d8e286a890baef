#pragma once
// A station's figures as the Channel Stations table shows them: of the running day, of a
// kept day, or of several kept days together.
#include <cstdint>
#include <span>
#include <vector>

#include "core/channel/channel_stations.h"

namespace bremora {

struct StationFigures {
    FixedText<ChannelStation::kCallsignRoom> callsign;
    std::uint32_t frames = 0;
    std::uint32_t digipeated = 0;
    std::uint32_t duplicates = 0;
    AirtimeSplit<double> airtime{};
    std::int64_t firstHeard = 0;  // seconds, as toSeconds gives them
    std::int64_t lastHeard = 0;
    double medianInterval = -1.0;  // seconds; below 0 when unknown
    FixedText<90> path;
    std::int16_t maxHops = 0;
    bool positionKnown = false;
    bool moved = false;

    double totalAirtime() const { return airtime[0] + airtime[1] + airtime[2]; }
    double medianIntervalSeconds() const { return medianInterval; }
};

StationFigures figuresOf(const ChannelStation& station);

// One station's figures of one local day (days since 1970-01-01) as they were kept.
struct StationDay {
    std::int64_t day = 0;
    ChannelStation station;
};

// Several days of each station as one row. Counts and airtime are summed; first heard
// is the earliest, last heard the latest; the median interval is taken over the
// intervals kept of every day together (each day keeps its last 31), so a busy day
// weighs no more than its intervals; most hops is the most of any day; the path is the
// one asked for on the latest day; a station moved when it moved on any day or its
// position differs between days. `days` must be grouped by callsign, in day order
// within each; the rows come out in callsign order.
std::vector<StationFigures> combineStationDays(std::span<const StationDay> days);

// The same a kept day at a time, so that a month of full days is never held at once.
class StationDayCombiner {
  public:
    void add(const StationDay& day);
    std::vector<StationFigures> finish();

  private:
    void close();

    std::vector<StationFigures> rows_;
    bool open_ = false;
    StationFigures current_;
    std::vector<std::uint16_t> intervals_;
    std::uint64_t positionKey_ = 0;
    bool anyPosition_ = false;
};

}  // namespace bremora
