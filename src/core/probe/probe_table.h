#pragma once
// The table of probing stations heard during roughly the last 70 minutes: probes
// counted per probe hour, the reliability derived from each station's announced rate,
// the five-minute expiry pass, and the list and hop graph that show it all.
#include <array>
#include <cstdint>
#include <string>

#include "core/probe/hop_summary.h"
#include "core/probe/phg.h"
#include "core/probe/probe_station.h"
#include "core/probe/probe_table_view.h"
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
    const HopSummary& hopSummary() const { return hopSummary_; }
    const std::array<ProbeStation, kProbeTableSize>& stations() const { return stations_; }

  private:
    void addProbe(const std::string& callsign, std::int16_t hops, const PhgValues& values);
    void updateProbe(std::int16_t index, std::int16_t hops, const PhgValues& values);
    void recalcReliability(std::int16_t index);
    // The row of the in-use station `index` in the list.
    int listRow(std::int16_t index) const;
    void refreshProbeViews();
    void fillProbeList();
    void drawHopGraph();
    void drawHopBar(std::int16_t bucket, std::int16_t value);

    const Clock& clock_;
    Canvas& hopGraph_;
    ProbeTableView& view_;
    std::array<ProbeStation, kProbeTableSize> stations_{};
    HopSummary hopSummary_{};
    // The bars on the graph; a probe that leaves every bar as it stands draws nothing.
    std::array<std::int16_t, kHopBuckets> barsShown_{};
    bool barsDrawn_ = false;
    std::int16_t reaperTicks_ = 0;
};

}  // namespace bremora
