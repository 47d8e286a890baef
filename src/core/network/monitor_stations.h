#pragma once
// The other monitor stations heard: a table of their positions and latest 10-minute
// counts for the map, the running list of their reports, and the map text colour.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/network/monitor_stations_view.h"
#include "core/util/callsign_index.h"
#include "core/util/canvas.h"

namespace bremora {

struct MonitorStation {
    std::string latitude;               // position form, from the first load object heard
    std::string longitude;              // position form, likewise
    std::string callsign;               // the sender of the load object
    std::int16_t tenMinutePackets = 0;  // the count of its latest load object
};

class MonitorStations {
  public:
    static constexpr int kSize = 1001;
    static constexpr int kMaxLines = 51;
    static_assert(kMaxLines <= 64, "a line's place is one bit of a 64-bit mask");

    explicit MonitorStations(MonitorStationsView& view);

    // A packet whose information field holds " In 10 Minutes", from `callsign`. Malformed
    // objects are dropped silently, keeping what was done before the fault showed.
    void loadObjectHeard(std::string_view callsign, std::string_view info);
    // Adds the line unless the newest line of this station (or of a station whose
    // callsign contains it) is the same report.
    void showMonitorLine(std::string_view callsign, const std::string& line);
    // Adds the line at the bottom, dropping the oldest beyond kMaxLines.
    void appendMonitorLine(const std::string& line);
    // Records the count; a new station also gets its position, an old one keeps its
    // first. New stations beyond kSize are not recorded.
    void updateMonitorStation(const std::string& latitude, const std::string& longitude,
                              const std::string& callsign, const std::string& count);

    Rgb getColour() const;
    Rgb nextColour();
    // Click of the colour button.
    void command2Click();
    void paintColourButton();

    // The stations in use, in the order first heard.
    const std::vector<MonitorStation>& stations() const { return stations_; }
    std::int16_t monitorStationCount() const { return static_cast<std::int16_t>(stations_.size()); }
    // Grows with every count recorded.
    std::uint64_t changes() const { return changes_; }
    // The lines of the list, oldest first.
    std::vector<std::string> lines() const;

  private:
    void appendMonitorLine(const std::string& line, std::uint64_t pairs);
    // Where the line `age` places after the oldest is kept.
    std::size_t slotOf(std::size_t age) const;
    // The places in use whose lines' pairs cover `pairs`.
    std::uint64_t placesCovering(std::uint64_t pairs) const;
    // True if the newest line holding `callsign` (or being `line`) is `line`.
    bool isLatestReport(std::string_view callsign, const std::string& line,
                        std::uint64_t linePairs) const;
    void recordStation(std::string_view latitude, std::string_view longitude,
                       std::string_view callsign, std::int16_t packets);

    MonitorStationsView& view_;
    std::vector<MonitorStation> stations_;  // capacity kSize, reserved once
    // Where each callsign stands in stations_: a load object finds its station without a
    // walk through a thousand others.
    CallsignIndex<kSize> stationIndex_;
    // The line being shown, its room kept from one load object to the next.
    std::string line_;
    // The list's lines in a ring: the newest line takes the oldest one's place.
    std::array<std::string, kMaxLines> lines_{};
    std::array<std::uint64_t, kMaxLines> linePairs_{};  // charPairs of each line
    // For each bit of charPairs, the places of the lines that have it, one bit a place;
    // usedPlaces_ marks the places in use.
    std::array<std::uint64_t, 64> placesWithPair_{};
    std::uint64_t usedPlaces_ = 0;
    std::size_t oldestLine_ = 0;
    std::size_t lineCount_ = 0;
    int colourIndex_ = 3;  // white
    std::uint64_t changes_ = 0;
};

}  // namespace bremora
