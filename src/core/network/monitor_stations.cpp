/*
 * Keeps the other monitor stations heard. loadObjectHeard reads a load object and adds a list line
 * of callsign and count, unless it repeats that station's newest line. It then records the count
 * in a table looked up by callsign. The list is a 51-place ring in which each line carries a
 * 64-bit digest of its neighbouring character pairs. For each digest bit a mask holds the places
 * that have it, so the repeat check reads only lines that could match. The view hears of each
 * appended line and of each colour-button change.
 */
#include "core/network/monitor_stations.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/network/load_object_report.h"
#include "core/util/rounding.h"
#include "core/util/text.h"

namespace bremora {
namespace {

// A line is the callsign padded to this width, one blank, then the count. "AB1CD" gives "AB1CD",
// six blanks and "37".
constexpr std::size_t kCallsignWidth = 10;

// The order places white at index 3, where colourIndex_ starts.
constexpr std::array<Rgb, 8> kMapTextColours{colours::yellow, colours::red,  colours::green,
                                             colours::white,  colours::cyan, colours::magenta,
                                             colours::blue,   colours::grey};

// One bit for each pair of neighbouring characters: a text can hold another only if its
// bits cover the other's, and equal texts have equal bits. Most lines of the list are
// passed over on these bits alone.
std::uint64_t charPairs(std::string_view text) {
    std::uint64_t bits = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        // For "AB" the pair is 65*31+66 = 2081, which keeps bit 33 after masking to six bits. A
        // text shorter than two characters gives 0, and every line covers 0.
        const auto pair = static_cast<unsigned>(static_cast<unsigned char>(text[i - 1])) * 31U +
                          static_cast<unsigned char>(text[i]);
        bits |= std::uint64_t{1} << (pair & 63U);
    }
    return bits;
}

// A load object's count: plain digits, as stations send it, read straight; any other
// form as any number is read.
std::optional<std::int16_t> countOf(std::string_view text) {
    // Four digits at most stay below 9999, so the quick sum cannot leave the 16-bit range.
    if (!text.empty() && text.size() <= 4) {
        int value = 0;
        for (const char c : text) {
            if (!isDigit(c))
                return parseInt16(text);
            value = value * 10 + (c - '0');
        }
        return static_cast<std::int16_t>(value);
    }
    return parseInt16(text);
}

}  // namespace

MonitorStations::MonitorStations(MonitorStationsView& view) : view_(view) {
    stations_.reserve(kSize);
}

void MonitorStations::loadObjectHeard(std::string_view callsign, std::string_view info) {
    const std::string_view call = trimBlanksView(callsign);
    // Such a sender does not fit the list's callsign column.
    if (call.size() > kCallsignWidth)
        return;
    const auto report = readLoadObject(info);
    if (!report)
        return;
    // The line is built in line_ as callsign, blanks up to column 11, then the count.
    line_.assign(call);
    line_.append(kCallsignWidth - call.size() + 1, ' ');
    line_.append(report->countText);
    // The line is shown before the count is checked, so a count that is not a number still appears
    // in the list but is not recorded.
    showMonitorLine(call, line_);
    const auto count = countOf(report->countText);
    if (!count)
        return;
    // The position is still a view into `info`; recordStation copies it only for a new station.
    recordStation(report->latitude, report->longitude, call, *count);
}

void MonitorStations::showMonitorLine(std::string_view callsign, const std::string& line) {
    const std::uint64_t linePairs = charPairs(line);
    if (!isLatestReport(callsign, line, linePairs))
        appendMonitorLine(line, linePairs);
}

bool MonitorStations::isLatestReport(std::string_view callsign, const std::string& line,
                                     std::uint64_t linePairs) const {
    // A line can contain the callsign only if its pairs cover all of the callsign's pairs.
    const std::uint64_t callsignPairs = charPairs(callsign);
    // The lines that may be this one or hold the callsign, one bit each by their place
    // in the ring; the walk from the newest line then looks only at those.
    const std::uint64_t candidates = placesCovering(linePairs) | placesCovering(callsignPairs);
    // Newest first: the places from the newest line down to 0, then those above it.
    const std::size_t newest = lineCount_ == 0 ? 0 : slotOf(lineCount_ - 1);
    // Bits 0 to newest: with newest 5 this is (2<<5)-1 = 63. kMaxLines of 51 keeps the shift
    // within 64 bits.
    const std::uint64_t upToNewest = (std::uint64_t{2} << newest) - 1;
    for (std::uint64_t part : {candidates & upToNewest, candidates & ~upToNewest}) {
        while (part != 0) {
            // Takes the highest remaining place first, which is the newest line within each part.
            const auto at = static_cast<std::size_t>(63 - std::countl_zero(part));
            part &= ~(std::uint64_t{1} << at);
            const std::string& shown = lines_[at];
            // The cheap pair comparison comes first, and the string is compared only when the
            // pairs are equal.
            if (linePairs_[at] == linePairs && shown == line)
                return true;
            // The station's newest line says something else, so this report is new and must be
            // shown.
            if ((linePairs_[at] & callsignPairs) == callsignPairs && contains(shown, callsign))
                return false;
        }
    }
    return false;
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
        // The line after the old oldest one becomes the oldest; `at` has already kept the old
        // place.
        oldestLine_ = slotOf(1);
    } else {
        at = slotOf(lineCount_);
        ++lineCount_;
    }
    lines_[at].assign(line);
    const std::uint64_t place = std::uint64_t{1} << at;
    // The replaced line's pairs are removed from their masks first, or the place would stay a
    // candidate for text it no longer holds.
    for (std::uint64_t bits = linePairs_[at]; bits != 0; bits &= bits - 1)
        placesWithPair_[static_cast<std::size_t>(std::countr_zero(bits))] &= ~place;
    for (std::uint64_t bits = pairs; bits != 0; bits &= bits - 1)
        placesWithPair_[static_cast<std::size_t>(std::countr_zero(bits))] |= place;
    linePairs_[at] = pairs;
    // Places are reused but never freed, so once set a bit stays set.
    usedPlaces_ |= place;
    view_.addMonitorLine(line, dropOldest);
}

std::uint64_t MonitorStations::placesCovering(std::uint64_t pairs) const {
    // Each pair narrows the used places; with no pairs at all, every used place is returned.
    std::uint64_t places = usedPlaces_;
    for (; pairs != 0 && places != 0; pairs &= pairs - 1)
        places &= placesWithPair_[static_cast<std::size_t>(std::countr_zero(pairs))];
    return places;
}

std::vector<std::string> MonitorStations::lines() const {
    std::vector<std::string> inOrder;
    inOrder.reserve(lineCount_);
    for (std::size_t i = 0; i < lineCount_; ++i)
        inOrder.push_back(lines_[slotOf(i)]);
    return inOrder;
}

std::size_t MonitorStations::slotOf(std::size_t age) const {
    // With oldestLine_ 10 and age 45 the slot is 55 % 51 = 4.
    return (oldestLine_ + age) % static_cast<std::size_t>(kMaxLines);
}

void MonitorStations::updateMonitorStation(const std::string& latitude,
                                           const std::string& longitude,
                                           const std::string& callsign, const std::string& count) {
    // A count that is not a number records nothing.
    if (const auto packets = parseInt16(count))
        recordStation(latitude, longitude, callsign, *packets);
}

void MonitorStations::recordStation(std::string_view latitude, std::string_view longitude,
                                    std::string_view callsign, std::int16_t packets) {
    // The change counter grows even when a full table turns a new station away.
    ++changes_;
    const auto callsignOf = [this](std::int16_t place) -> std::string_view {
        return stations_[static_cast<std::size_t>(place)].callsign;
    };
    if (const std::int16_t found = stationIndex_.find(callsign, callsignOf);
        found != stationIndex_.kNone) {
        // A known station takes only the new count; the position from its first report stays.
        stations_[static_cast<std::size_t>(found)].tenMinutePackets = packets;
        return;
    }
    if (stations_.size() >= static_cast<std::size_t>(kSize))
        return;
    // The index is given the place the following push_back fills.
    stationIndex_.insert(callsign, static_cast<std::int16_t>(stations_.size()), callsignOf);
    stations_.push_back(
        {std::string(latitude), std::string(longitude), std::string(callsign), packets});
}

Rgb MonitorStations::getColour() const {
    return kMapTextColours[colourIndex_];
}

Rgb MonitorStations::nextColour() {
    // Wraps from grey back to yellow.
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
