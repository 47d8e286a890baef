#pragma once
// The other monitor stations heard: a table of their positions and latest 10-minute
// counts for the map, the running list of their reports, and the map text colour.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/network/monitor_stations_view.h"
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

    explicit MonitorStations(MonitorStationsView& view);

    // A packet whose information field holds " In 10 Minutes", from `callsign`. Malformed
    // objects are dropped silently, keeping what was done before the fault showed.
    void loadObjectHeard(const std::string& callsign, const std::string& info);
    // Adds the line unless the newest line of this station (or of a station whose
    // callsign contains it) is the same report.
    void showMonitorLine(const std::string& callsign, const std::string& line);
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

    MonitorStationsView& view_;
    std::vector<MonitorStation> stations_;  // capacity kSize, reserved once
    // Where each callsign stands in stations_: a load object finds its station without a
    // walk through a thousand others.
    std::unordered_map<std::string, std::size_t> stationIndex_;
    // The list's lines in a ring: the newest line takes the oldest one's place.
    std::array<std::string, kMaxLines> lines_{};
    std::array<std::uint64_t, kMaxLines> linePairs_{};  // charPairs of each line
    std::size_t oldestLine_ = 0;
    std::size_t lineCount_ = 0;
    int colourIndex_ = 3;  // white
    std::uint64_t changes_ = 0;
};

}  // namespace bremora
