#include "core/network/monitor_stations.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "core/network/load_object_report.h"
#include "core/util/rounding.h"
#include "core/util/text.h"

namespace bremora {
namespace {

constexpr std::size_t kCallsignWidth = 10;

constexpr std::array<Rgb, 8> kMapTextColours{colours::yellow, colours::red,  colours::green,
                                             colours::white,  colours::cyan, colours::magenta,
                                             colours::blue,   colours::grey};

// One bit for each pair of neighbouring characters: a text can hold another only if its
// bits cover the other's, and equal texts have equal bits. Most lines of the list are
// passed over on these bits alone.
std::uint64_t charPairs(std::string_view text) {
    std::uint64_t bits = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const auto pair = static_cast<unsigned>(static_cast<unsigned char>(text[i - 1])) * 31U +
                          static_cast<unsigned char>(text[i]);
        bits |= std::uint64_t{1} << (pair & 63U);
    }
    return bits;
}

}  // namespace

MonitorStations::MonitorStations(MonitorStationsView& view) : view_(view) {
    stations_.reserve(kSize);
    stationIndex_.reserve(kSize);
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
    const std::uint64_t linePairs = charPairs(line);
    const std::uint64_t callsignPairs = charPairs(callsign);
    for (std::size_t back = 1; back <= lineCount_; ++back) {
        const std::size_t at = slotOf(lineCount_ - back);
        const std::string& shown = lines_[at];
        if (linePairs_[at] == linePairs && shown == line)
            return;
        if ((linePairs_[at] & callsignPairs) == callsignPairs && contains(shown, callsign))
            break;
    }
    appendMonitorLine(line, linePairs);
}

void MonitorStations::appendMonitorLine(const std::string& line) {
    appendMonitorLine(line, charPairs(line));
}

void MonitorStations::appendMonitorLine(const std::string& line, std::uint64_t pairs) {
    const bool dropOldest = lineCount_ >= static_cast<std::size_t>(kMaxLines);
    std::size_t at = 0;
    if (dropOldest) {
        // The oldest line's place takes the newest.
        at = oldestLine_;
        oldestLine_ = slotOf(1);
    } else {
        at = slotOf(lineCount_);
        ++lineCount_;
    }
    lines_[at].assign(line);
    linePairs_[at] = pairs;
    view_.addMonitorLine(line, dropOldest);
}

std::vector<std::string> MonitorStations::lines() const {
    std::vector<std::string> inOrder;
    inOrder.reserve(lineCount_);
    for (std::size_t i = 0; i < lineCount_; ++i)
        inOrder.push_back(lines_[slotOf(i)]);
    return inOrder;
}

std::size_t MonitorStations::slotOf(std::size_t age) const {
    return (oldestLine_ + age) % static_cast<std::size_t>(kMaxLines);
}

void MonitorStations::updateMonitorStation(const std::string& latitude,
                                           const std::string& longitude,
                                           const std::string& callsign, const std::string& count) {
    const auto packets = parseInt16(count);
    if (!packets)
        return;
    ++changes_;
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
