#pragma once
// The table of probing stations heard during roughly the last 70 minutes: probes
// counted per probe hour, the reliability derived from each station's announced rate,
// the five-minute expiry pass, and the list and hop graph that show it all.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/probe/hop_summary.h"
#include "core/probe/phg.h"
#include "core/probe/probe_station.h"
#include "core/probe/probe_table_view.h"
#include "core/util/callsign_index.h"
#include "core/util/canvas.h"
#include "core/util/clock.h"

namespace bremora {

class ProbeTable {
  public:
    static constexpr int kSize = static_cast<int>(kProbeTableSize);

    ProbeTable(const Clock& clock, Canvas& hopGraph, ProbeTableView& view);

    // Every probe the decoders recognise; rate 0 is ignored.
    void probeReceived(const std::string& callsign, std::int16_t hops, const PhgValues& values);
    // Index of the in-use entry whose callsign matches without surrounding spaces; -1 if none.
    std::int16_t findProbe(const std::string& callsign) const;

    // The one-minute expiry timer; every fifth tick runs reapProbes.
    void reaperTimerTick();
    // Frees stations silent for more than 70 minutes and updates the others.
    void reapProbes();

    // The empty graph, drawn once at start-up; later drawings change only the bars.
    void drawHopAxes();

    // As it stood at the last refresh of the views.
    const HopSummary& hopSummary() const;
    const std::array<ProbeStation, kProbeTableSize>& stations() const { return stations_; }
    // Grows with every change of a station: a page built from the table is built again
    // only when it moved.
    std::uint64_t changes() const { return changes_; }

  private:
    void addProbe(const std::string& callsign, std::int16_t hops, const PhgValues& values);
    void updateProbe(std::int16_t index, std::int16_t hops, const PhgValues& values);
    void recalcReliability(std::int16_t index);
    // The row of the in-use station `index` in the list.
    int listRow(std::int16_t index) const;
    // The station at `index` came into use (+1) or was freed (-1).
    void countInUse(std::int16_t index, int change);
    // After every change of a station: its row in the hop figures follows.
    void noteStation(std::int16_t index);
    void refreshProbeViews();
    void fillProbeList();
    void drawHopGraph();
    void drawHopBar(std::int16_t bucket, std::int16_t value);

    // The callsign of the in-use entry `index`, without surrounding blanks.
    std::string_view indexedCallsign(std::int16_t index) const;

    const Clock& clock_;
    Canvas& hopGraph_;
    ProbeTableView& view_;
    std::array<ProbeStation, kProbeTableSize> stations_{};
    // The in-use entries by callsign without surrounding blanks: a probe's callsign is
    // looked up by hashing, not by walking the table.
    CallsignIndex<kProbeTableSize> byCallsign_;
    // A station's list line, its room kept from one probe to the next.
    std::string line_;
    // Every entry below it is in use: where the search for a free entry starts.
    std::int16_t lowestFree_ = 0;
    // The stations in use before each entry, as a Fenwick tree (entry i at i + 1): a
    // station's list row, once the expiry pass has left free entries before it, is found
    // without counting every station before it.
    std::array<std::int16_t, kProbeTableSize + 1> inUseTree_{};
    HopFigures hopFigures_{kProbeTableSize};
    // Each refresh sums the figures for the bars; the station texts, read once a minute,
    // are written when they are asked for, from the table as the refresh left it.
    mutable HopSummary hopSummary_{};
    mutable bool stationTextsDue_ = false;
    // Each bucket's bar and the average it was rounded from.
    std::array<std::int16_t, kHopBuckets> bars_{};
    std::array<float, kHopBuckets> barAverages_{};
    // The bars on the graph; a probe that leaves every bar as it stands draws nothing.
    std::array<std::int16_t, kHopBuckets> barsShown_{};
    bool barsDrawn_ = false;
    std::int16_t reaperTicks_ = 0;
    std::uint64_t changes_ = 0;
};

}  // namespace bremora
