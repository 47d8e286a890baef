#include "core/network/monitor_stations.h"

#include <array>

#include "core/network/load_object_report.h"
#include "core/util/rounding.h"
#include "core/util/text.h"

namespace bremora {
namespace {

constexpr std::size_t kCallsignWidth = 10;

constexpr std::array<Rgb, 8> kMapTextColours{colours::yellow, colours::red,  colours::green,
                                             colours::white,  colours::cyan, colours::magenta,
                                             colours::blue,   colours::grey};

}  // namespace

MonitorStations::MonitorStations(MonitorStationsView& view) : view_(view) {
    stations_.reserve(kSize);
    stationIndex_.reserve(kSize);
    lines_.reserve(kMaxLines + 1);
}

void MonitorStations::loadObjectHeard(const std::string& callsign, const std::string& info) {
    const std::string call = trimBlanks(callsign);
    // Such a sender does not fit the list's callsign column.
    if (call.size() > kCallsignWidth)
        return;
    const auto report = readLoadObject(info);
    if (!report)
        return;
    showMonitorLine(call, padRight(call, kCallsignWidth) + " " + report->countText);
    const auto count = parseInt16(report->countText);
    if (!count)
        return;
    updateMonitorStation(report->latitude, report->longitude, call, std::to_string(*count));
}

void MonitorStations::showMonitorLine(const std::string& callsign, const std::string& line) {
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        if (*it == line)
            return;
        if (contains(*it, callsign))
            break;
    }
    appendMonitorLine(line);
}

void MonitorStations::appendMonitorLine(const std::string& line) {
    const bool dropOldest = lines_.size() >= static_cast<std::size_t>(kMaxLines);
    if (dropOldest)
        lines_.erase(lines_.begin());
    lines_.push_back(line);
    view_.addMonitorLine(line, dropOldest);
}

void MonitorStations::updateMonitorStation(const std::string& latitude,
                                           const std::string& longitude,
                                           const std::string& callsign, const std::string& count) {
    const auto packets = parseInt16(count);
    if (!packets)
        return;
    if (const auto found = stationIndex_.find(callsign); found != stationIndex_.end()) {
        stations_[found->second].tenMinutePackets = *packets;
        return;
    }
    if (stations_.size() >= static_cast<std::size_t>(kSize))
        return;
    stationIndex_.emplace(callsign, stations_.size());
    stations_.push_back({latitude, longitude, callsign, *packets});
}

Rgb MonitorStations::getColour() const {
    return kMapTextColours[colourIndex_];
}

Rgb MonitorStations::nextColour() {
    colourIndex_ = (colourIndex_ + 1) % static_cast<int>(kMapTextColours.size());
    return getColour();
}

void MonitorStations::command2Click() {
    view_.setColourButton(nextColour());
}

void MonitorStations::paintColourButton() {
    view_.setColourButton(getColour());
}

}  // namespace bremora
