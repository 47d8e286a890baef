#include "core/probe/probe_table.h"

#include <algorithm>

#include "core/probe/hop_graph.h"
#include "core/probe/probe_list.h"
#include "core/util/rounding.h"
#include "core/util/text.h"

namespace bremora {

namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kProbeHour = 60 * kMinute;
// A probe no later than this after the last accepted one is another copy of it.
constexpr std::int64_t kRepeatWindow = 5 * kMinute;
constexpr std::int64_t kExpiry = 70 * kMinute;
constexpr std::int16_t kTicksPerReap = 5;

// Probes due from the start of the probe hour until `now`, the opening one included.
std::int16_t expectedProbes(const ProbeStation& station, std::int64_t now) {
    // Clamped so that a clock set back cannot make the count zero or negative.
    const std::int64_t minutes =
        std::clamp<std::int64_t>((now - station.hourStart) / kMinute, 0, 59);
    return static_cast<std::int16_t>(station.phg.rate * minutes / 60 + 1);
}

// How soon after the last accepted probe another one is taken as a copy of it (heard
// again over another digipeater): 5 minutes, or half the announced interval for a station
// that probes more than 6 times an hour, whose next probe comes sooner than 10 minutes.
std::int64_t repeatWindow(std::int16_t rate) {
    return std::min(kRepeatWindow, kProbeHour / 2 / rate);
}

float reliabilityOf(std::int16_t actual, std::int16_t expected) {
    // A station may send more often than it announces; the percentage stops at 100.
    return static_cast<float>(std::min(100.0, 100.0 / expected * actual));
}

}  // namespace

ProbeTable::ProbeTable(const Clock& clock, Canvas& hopGraph, ProbeTableView& view)
    : clock_(clock), hopGraph_(hopGraph), view_(view) {}

void ProbeTable::probeReceived(const std::string& callsign, std::int16_t hops,
                               const PhgValues& values) {
    // Without a positive rate no probe is due, so no reliability can be derived.
    if (values.rate <= 0)
        return;
    // No station has a longer callsign; such texts (third-party headers, garbage) would
    // only swell the table, its list and the 24-hour store.
    if (trimBlanksView(callsign).size() > kMaxProbeCallsignLength)
        return;
    const std::int16_t index = findProbe(callsign);
    if (index < 0) {
        addProbe(callsign, hops, values);
    } else {
        updateProbe(index, hops, values);
    }
    if (view_.debugChecked())
        view_.showDebugDecoded(describeProbe(callsign, hops, values));
}

std::int16_t ProbeTable::findProbe(const std::string& callsign) const {
    return byCallsign_.find(trimBlanksView(callsign),
                            [this](std::int16_t index) { return indexedCallsign(index); });
}

std::string_view ProbeTable::indexedCallsign(std::int16_t index) const {
    return trimBlanksView(stations_[static_cast<std::size_t>(index)].callsign);
}

void ProbeTable::addProbe(const std::string& callsign, std::int16_t hops, const PhgValues& values) {
    const auto free = std::find_if(stations_.begin() + lowestFree_, stations_.end(),
                                   [](const ProbeStation& s) { return !s.inUse; });
    if (free == stations_.end()) {
        view_.setStatus("Probe Table Full");
    } else {
        const std::int64_t now = toSeconds(clock_.now());
        ProbeStation& station = *free;
        station.callsign = callsign;
        station.hops = hops;
        station.phg = values;
        station.inUse = true;
        station.lastProbe = now;
        station.hourEnd = now + kProbeHour;
        station.hourStart = now;
        station.actual = 1;
        station.reliability = 100;
        const auto index = static_cast<std::int16_t>(free - stations_.begin());
        countInUse(index, 1);
        byCallsign_.insert(trimBlanksView(callsign), index,
                           [this](std::int16_t at) { return indexedCallsign(at); });
        lowestFree_ = static_cast<std::int16_t>(index + 1);
        noteStation(index);
        writeProbeListLine(station, line_);
        view_.insertProbeLine(listRow(index), line_);
    }
    drawHopGraph();
}

void ProbeTable::updateProbe(std::int16_t index, std::int16_t hops, const PhgValues& values) {
    ProbeStation& station = stations_[index];
    const DateTime received = clock_.now();
    const std::int64_t now = toSeconds(received);
    if (now <= station.lastProbe + repeatWindow(values.rate))
        return;

    station.lastProbe = now;
    // The hour has run out at hourEnd itself; counting on would wrap its minutes to 0.
    if (now >= station.hourEnd) {
        station.actual = 1;
        station.hourEnd = now + kProbeHour;
        station.hourStart = now;
        station.hops = hops;
        station.phg = values;
    } else {
        ++station.actual;
    }

    const std::int16_t expected = expectedProbes(station, now);
    // A freshly opened hour keeps the last percentage until there is something to compare.
    if (station.actual != 1)
        station.reliability = reliabilityOf(station.actual, expected);
    noteStation(index);

    if (view_.debugChecked()) {
        view_.showDebugCounters({expected, received, station.actual, station.reliability,
                                 fromSeconds(station.hourStart)});
    }
    writeProbeListLine(station, line_);
    view_.setProbeLine(listRow(index), line_);
    drawHopGraph();
}

void ProbeTable::reaperTimerTick() {
    if (++reaperTicks_ < kTicksPerReap)
        return;
    reaperTicks_ = 0;
    reapProbes();
}

void ProbeTable::reapProbes() {
    const std::int64_t cutoff = toSeconds(clock_.now()) - kExpiry;
    for (int i = 0; i < kSize; ++i) {
        ProbeStation& station = stations_[i];
        if (!station.inUse)
            continue;
        if (cutoff > station.lastProbe) {
            station.inUse = false;
            countInUse(static_cast<std::int16_t>(i), -1);
            byCallsign_.erase(trimBlanksView(station.callsign),
                              [this](std::int16_t at) { return indexedCallsign(at); });
            lowestFree_ = std::min(lowestFree_, static_cast<std::int16_t>(i));
        } else {
            recalcReliability(static_cast<std::int16_t>(i));
        }
        noteStation(static_cast<std::int16_t>(i));
    }
    refreshProbeViews();
}

void ProbeTable::recalcReliability(std::int16_t index) {
    ProbeStation& station = stations_[index];
    const std::int64_t now = toSeconds(clock_.now());
    // Once the hour has run out the last percentage stands until a probe opens the next.
    if (now - kProbeHour >= station.hourStart)
        return;
    station.reliability = reliabilityOf(station.actual, expectedProbes(station, now));
}

int ProbeTable::listRow(std::int16_t index) const {
    if (index < lowestFree_)
        return index;
    int before = 0;
    for (int at = index; at > 0; at &= at - 1)
        before += inUseTree_[static_cast<std::size_t>(at)];
    return before;
}

void ProbeTable::countInUse(std::int16_t index, int change) {
    for (int at = index + 1; at <= kSize; at += at & -at)
        inUseTree_[static_cast<std::size_t>(at)] =
            static_cast<std::int16_t>(inUseTree_[static_cast<std::size_t>(at)] + change);
}

void ProbeTable::noteStation(std::int16_t index) {
    ++changes_;
    hopFigures_.note(static_cast<std::size_t>(index), stations_[index]);
}

void ProbeTable::refreshProbeViews() {
    fillProbeList();
    drawHopGraph();
}

void ProbeTable::fillProbeList() {
    view_.setProbeList(probeListLines(stations_));
}

void ProbeTable::drawHopAxes() {
    bremora::drawHopAxes(hopGraph_);
    barsDrawn_ = false;
}

const HopSummary& ProbeTable::hopSummary() const {
    if (stationTextsDue_) {
        addHopStationTexts(hopSummary_, stations_);
        stationTextsDue_ = false;
    }
    return hopSummary_;
}

void ProbeTable::drawHopGraph() {
    hopFigures_.summariseInto(hopSummary_);
    stationTextsDue_ = true;
    // A probe moves one bucket's average or two: only theirs are rounded again.
    for (std::size_t b = 0; b < hopSummary_.size(); ++b) {
        if (const float average = hopSummary_[b].average; average != barAverages_[b]) {
            barAverages_[b] = average;
            bars_[b] = saturateInt16(roundHalfEven(average));
        }
    }
    const std::array<std::int16_t, kHopBuckets>& bars = bars_;
    if (barsDrawn_ && bars == barsShown_)
        return;
    clearHopBars(hopGraph_);
    for (std::size_t b = 0; b < bars.size(); ++b)
        drawHopBar(static_cast<std::int16_t>(b), bars[b]);
    barsShown_ = bars;
    barsDrawn_ = true;
}

void ProbeTable::drawHopBar(std::int16_t bucket, std::int16_t value) {
    bremora::drawHopBar(hopGraph_, bucket, value);
}

}  // namespace bremora
