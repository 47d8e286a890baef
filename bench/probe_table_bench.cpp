// Every accepted probe updates its row of the "Probe Mon Stations" list and redraws
// the hop graph's bars; this measures that path on a full table of 1001 stations.
#include <benchmark/benchmark.h>

#include "null_canvas.h"

#include <string>
#include <vector>

#include "core/probe/probe_table.h"
#include "support/fake_clock.h"

namespace bremora {
namespace {

using bench::NullCanvas;

class LatestListView : public ProbeTableView {
  public:
    void setProbeList(const std::vector<std::string>& lines) override { lineCount = lines.size(); }
    void insertProbeLine(int, const std::string&) override { ++lineCount; }
    void setProbeLine(int, const std::string&) override {}
    void setStatus(const std::string&) override {}
    bool debugChecked() const override { return false; }
    void showDebugDecoded(const std::string&) override {}
    void showDebugCounters(const ProbeDebugCounters&) override {}

    std::size_t lineCount = 0;
};

void BM_ProbeReceivedOnFullTable(benchmark::State& state) {
    testing::FakeClock clock;
    NullCanvas canvas;
    LatestListView view;
    ProbeTable table(clock, canvas, view);
    const PhgValues values{25, 10, 3, 0, 4};
    for (int i = 0; i < ProbeTable::kSize; ++i) {
        table.probeReceived("G" + std::to_string(i) + "ABC-" + std::to_string(i % 16),
                            static_cast<std::int16_t>(i % 10), values);
    }
    // The last station: the longest lookup. Each probe comes after the repeat window,
    // so every one is accepted and rebuilds the views.
    const std::string callsign = "G1000ABC-8";
    for (auto _ : state) {
        clock.advance(301);
        table.probeReceived(callsign, 8, values);
        benchmark::DoNotOptimize(view.lineCount);
    }
    if (view.lineCount != static_cast<std::size_t>(ProbeTable::kSize)) {
        state.SkipWithError("table not full");
    }
}
BENCHMARK(BM_ProbeReceivedOnFullTable)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bremora
