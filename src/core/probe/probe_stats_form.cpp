/*
 * Drives the probe statistics window from view events. It keeps the legend, the raw-panel state,
 * the minute under the pointer, and the last minute grid and station lines shown. Those last two
 * are kept after being shown so the double-click handlers can map a row or line back to its data.
 * They must be shown before such clicks do anything.
 */
#include "core/probe/probe_stats_form.h"

#include "core/probe/probe_raw_data.h"
#include "core/probe/probe_stats_grid.h"
#include "core/probe/time_of_day.h"
#include "core/util/rounding.h"

namespace bremora {

namespace {

constexpr int kHeightWithoutPanel = 4860;
constexpr int kHeightWithPanel = 7380;
constexpr std::int64_t kLastSelectableMinute = 1440;

}  // namespace

ProbeStatsForm::ProbeStatsForm(ProbeStatsView& view, const MinuteStore& store)
    : view_(view), store_(store) {
    // Every bucket starts out shown.
    legend_.fill(true);
}

void ProbeStatsForm::displayProbeStats(std::span<const ProbeStation> stations) {
    view_.showStationGrid(probeStationGrid(stations));
    drawProbe24Graph();
}

void ProbeStatsForm::drawProbe24Graph() {
    bremora::drawProbe24Graph(view_.graph(), store_, legend_);
}

void ProbeStatsForm::legendClicked(std::size_t bucket, bool checked) {
    if (bucket >= legend_.size())
        return;
    legend_[bucket] = checked;
    drawProbe24Graph();
}

void ProbeStatsForm::selectAllClicked(bool checked) {
    bool changed = false;
    for (std::size_t b = 0; b < legend_.size(); ++b) {
        if (legend_[b] == checked)
            continue;
        legend_[b] = checked;
        view_.setLegendChecked(b, checked);
        changed = true;
    }
    // Each changed box would redraw the same picture; once is enough.
    if (changed)
        drawProbe24Graph();
}

void ProbeStatsForm::rawDataClicked() {
    // Each opening rebuilds the minute grid from the store; closing only hides the panel.
    if (rawPanelShown_) {
        rawPanelShown_ = false;
        view_.showRawPanel(false, kHeightWithoutPanel);
        return;
    }
    rawPanelShown_ = true;
    view_.showRawPanel(true, kHeightWithPanel);
    displayForm5RawData();
}

void ProbeStatsForm::displayForm5RawData() {
    minuteGrid_ = minuteReliabilityGrid(store_);
    view_.showMinuteGrid(minuteGrid_);
}

void ProbeStatsForm::displayForm5RawDataList1(int index) {
    if (index < 0 || index > kLastSelectableMinute)
        return;
    minuteStations_ = minuteStationLines(store_, index);
    view_.showMinuteStations(minuteStations_, probeDataLabel(index));
}

void ProbeStatsForm::graphPointerMoved(double xTwips) {
    selectedMinute_ = -1;
    // This reverses the graph's scale of 4.2 twips per minute: x 2770 gives 659.52 - 60, which
    // rounds to minute 600. Anything outside 0 to 1440 leaves no minute selected.
    const std::int64_t minute = roundHalfEven(xTwips / 4.2 - 60);
    if (minute >= 0 && minute <= kLastSelectableMinute)
        selectedMinute_ = static_cast<std::int16_t>(minute);
}

void ProbeStatsForm::graphClicked() {
    // A click first opens the panel if it is closed, then shows the minute under the pointer.
    if (!rawPanelShown_)
        rawDataClicked();
    if (selectedMinute_ != -1)
        displayForm5RawDataList1(selectedMinute_);
}

void ProbeStatsForm::minuteGridDoubleClicked(int row) {
    if (row <= 0 || static_cast<std::size_t>(row) > minuteGrid_.rows.size())
        return;
    // Row 0 is taken as the header, so grid row r is minuteGrid_.rows[r - 1]; its time text is
    // parsed back into a minute.
    const auto time = parseTimeOfDay(minuteGrid_.rows[static_cast<std::size_t>(row) - 1][0]);
    if (time)
        displayForm5RawDataList1(time->hour * 60 + time->minute);
}

void ProbeStatsForm::minuteStationsDoubleClicked(int line) {
    if (line < 0 || static_cast<std::size_t>(line) >= minuteStations_.size())
        return;
    view_.showMessage(minuteStations_[static_cast<std::size_t>(line)]);
}

}  // namespace bremora
