#pragma once
// The Probe Statistics window's behaviour: the station grid and the 24-hour graph
// filled when it opens, the legend, and the raw-data panel with its pointer and click
// rules. The window is a snapshot; only a legend change redraws the graph.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/probe/probe_24h_graph.h"
#include "core/probe/probe_station.h"
#include "core/probe/probe_stats_view.h"
#include "core/probe/text_grid.h"
#include "core/stats/minute_slot.h"

namespace bremora {

class ProbeStatsForm {
  public:
    // `store` is the live 24-hour store; it must outlive the form.
    ProbeStatsForm(ProbeStatsView& view, const MinuteStore& store);

    // Fills the station grid from the probe table and draws the graph.
    void displayProbeStats(std::span<const ProbeStation> stations);
    void drawProbe24Graph();

    // A click on the box of one bucket, which now shows `checked`.
    void legendClicked(std::size_t bucket, bool checked);
    // A click on "Select All Digis", which now shows `checked`.
    void selectAllClicked(bool checked);

    // "Raw Data": opens and fills the panel, or closes it.
    void rawDataClicked();
    void displayForm5RawData();
    void displayForm5RawDataList1(int index);

    // The pointer over the graph, x in twips from the picture's left edge.
    void graphPointerMoved(double xTwips);
    // A click or double-click on the graph.
    void graphClicked();
    // A double-click on row `row` of the per-minute grid, the header being row 0.
    void minuteGridDoubleClicked(int row);
    // A double-click on the station lines; `line` is the selected one, -1 for none.
    void minuteStationsDoubleClicked(int line);

    std::int16_t selectedMinute() const { return selectedMinute_; }
    bool rawPanelShown() const { return rawPanelShown_; }
    const HopLegend& legend() const { return legend_; }

  private:
    ProbeStatsView& view_;
    const MinuteStore& store_;
    HopLegend legend_;
    bool rawPanelShown_ = false;
    std::int16_t selectedMinute_ = -1;
    TextGrid minuteGrid_;
    std::vector<std::string> minuteStations_;
};

}  // namespace bremora
