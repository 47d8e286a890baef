// The statistics window's work when it opens and on each legend click: the 24-hour
// graph over a full day and the station grid of a full probe table.
#include <benchmark/benchmark.h>

#include "null_canvas.h"

#include <memory>
#include <string>

#include "core/probe/probe_24h_graph.h"
#include "core/probe/probe_stats_form.h"

namespace bremora {
namespace {

using bench::NullCanvas;

// Every minute of the day holds data in all nine buckets: every segment is drawn.
std::unique_ptr<MinuteStore> fullDay() {
    auto store = std::make_unique<MinuteStore>();
    for (std::size_t m = 0; m < 1440; ++m) {
        for (std::size_t b = 0; b < kHopBuckets; ++b) {
            (*store)[m].hopReliability[b] = static_cast<std::int16_t>(40 + (m + 7 * b) % 60);
            (*store)[m].setHopStationText(b, "N0CALL-" + std::to_string(b) + " (67%) ");
        }
    }
    return store;
}

// Counts the segments so that the drawing cannot be optimised away.
class CountingCanvas : public NullCanvas {
  public:
    void line(double, double, double, double, int, Rgb) override { ++lines; }
    long lines = 0;
};

void BM_DrawProbe24GraphFullDay(benchmark::State& state) {
    const auto store = fullDay();
    HopLegend legend;
    legend.fill(true);
    CountingCanvas canvas;
    for (auto _ : state) {
        drawProbe24Graph(canvas, *store, legend);
    }
    // 1439 segments per bucket plus the eight grid lines.
    if (canvas.lines != static_cast<long>(state.iterations()) * (1439 * 9 + 8))
        state.SkipWithError("wrong number of segments");
}
BENCHMARK(BM_DrawProbe24GraphFullDay)->Unit(benchmark::kMicrosecond);

// Keeps what a window would show.
class KeepingStatsView : public ProbeStatsView {
  public:
    Canvas& graph() override { return canvas; }
    void showStationGrid(const TextGrid& grid) override { rows = grid.rows.size(); }
    void setLegendChecked(std::size_t, bool) override {}
    void showRawPanel(bool, int) override {}
    void showMinuteGrid(const TextGrid& grid) override { rows = grid.rows.size(); }
    void showMinuteStations(const std::vector<std::string>&, const std::string&) override {}
    void showMessage(const std::string&) override {}

    NullCanvas canvas;
    std::size_t rows = 0;
};

void BM_DisplayProbeStatsFullTable(benchmark::State& state) {
    const auto store = fullDay();
    std::array<ProbeStation, kProbeTableSize> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        ProbeStation& s = table[i];
        s.inUse = true;
        s.callsign = "G" + std::to_string(i) + "ABC-" + std::to_string(i % 16);
        s.reliability = 66.67f;
        s.phg = {25, 160, 3, 45, 4};
        s.hourStart = 1'800'000'000 + static_cast<std::int64_t>(i);
        s.lastProbe = s.hourStart + 900;
        s.actual = 2;
        s.hops = static_cast<std::int16_t>(i % 10);
    }
    KeepingStatsView view;
    for (auto _ : state) {
        ProbeStatsForm form(view, *store);
        form.displayProbeStats(table);
    }
    if (view.rows != kProbeTableSize)
        state.SkipWithError("grid not full");
}
BENCHMARK(BM_DisplayProbeStatsFullTable)->Unit(benchmark::kMicrosecond);

void BM_RawDataGridFullDay(benchmark::State& state) {
    const auto store = fullDay();
    KeepingStatsView view;
    ProbeStatsForm form(view, *store);
    for (auto _ : state) {
        form.displayForm5RawData();
    }
    if (view.rows != 1440)
        state.SkipWithError("grid not full");
}
BENCHMARK(BM_RawDataGridFullDay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bremora
