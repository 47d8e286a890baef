// One /metrics scrape and one /status.json of a station with a full day stored, 1000
// monitor stations, 1000 probe stations and a full Channel Stations table: the work the status
// server does per request on the event loop.
#include <benchmark/benchmark.h>

#include "null_canvas.h"
#include "null_main_view.h"

#include <memory>
#include <string>

#include "core/channel/channel_stations.h"
#include "core/network/monitor_stations.h"
#include "core/probe/probe_table.h"
#include "core/stats/load_counter.h"
#include "core/status/metrics_text.h"
#include "core/status/rendered_status.h"
#include "core/status/status_json.h"
#include "support/fake_clock.h"

namespace bremora {
namespace {

using bench::NullCanvas;
using bench::NullView;

class NullHooks : public MinuteRollHooks {
  public:
    void fillHopFigures(MinuteSlot&) override {}
    void sendLoadObject(const std::string&) override {}
    void writeDailyReport(const MinuteStore&) override {}
};

struct FullStation {
    FullStation() {
        auto store = std::make_unique<MinuteStore>();
        for (std::size_t m = 0; m < kMinuteStoreSize - 1; ++m) {
            MinuteSlot& slot = (*store)[m];
            slot.filled = true;
            slot.packets = static_cast<std::int16_t>(m * 7 % 500);
            slot.topUser = "G4ABC-" + std::to_string(m % 16);
            slot.topTotal = static_cast<std::int16_t>(slot.packets / 5);
            slot.busyHundredthsPercent = static_cast<std::int16_t>(m * 13 % 9000);
        }
        load->restoreDay(*store, 3, 42, WindowBars{});
        for (int i = 0; i < 1000; ++i) {
            monitors.loadObjectHeard("M" + std::to_string(i) + "MON-" + std::to_string(i % 16),
                                     ";BREMORA  *111654z5241.00N\\00230.00W? " +
                                         std::to_string(i % 300) + " In 10 Minutes");
            probes.probeReceived("G" + std::to_string(i) + "PRB-" + std::to_string(i % 16),
                                 static_cast<std::int16_t>(i % 10), PhgValues{25, 10, 3, 0, 4});
        }
        std::int64_t now = toSeconds({2026, 12, 13, 8, 0, 0});
        for (int i = 0; i < 5000; ++i) {
            const std::string call = "ST" + std::to_string(1000 + i);
            const HeardFrame frame{"APRS", call, i % 3 == 0 ? "WIDE1-1" : "N0DIG*,WIDE2-1",
                                   "!5241.00N/00230.00W-", 0};
            const double airtime = 0.3 + (i % 17) * 0.05;
            counters.packetCounted(airtime, channel->frameHeard(frame, airtime, now++));
        }
    }
    StatusSources sources() const {
        return {settings, *load, monitors, probes, *channel, counters, clock.now()};
    }

    testing::FakeClock clock{{2026, 12, 13, 23, 59, 30}};
    Settings settings;
    NullCanvas canvas;
    NullView view;
    NullHooks hooks;
    SecondTicks ticks;
    LoadGraphs graphs{canvas, canvas, canvas, settings};
    std::unique_ptr<LoadCounter> load =
        std::make_unique<LoadCounter>(clock, settings, graphs, view, hooks, ticks);
    MonitorStations monitors{view};
    ProbeTable probes{clock, canvas, view};
    std::unique_ptr<ChannelStations> channel = std::make_unique<ChannelStations>();
    LiveCounters counters;
};

void BM_MetricsScrapeFullStation(benchmark::State& state) {
    const FullStation station;
    std::string out;
    for (auto _ : state) {
        renderMetrics(station.sources(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_MetricsScrapeFullStation)->Unit(benchmark::kMicrosecond);

// The reference in the same run: the same station with an empty Channel Stations table,
// so that the family of the twenty busiest is empty and walks nothing.
void BM_MetricsScrapeNoChannelStations(benchmark::State& state) {
    FullStation station;
    station.channel = std::make_unique<ChannelStations>();
    std::string out;
    for (auto _ : state) {
        renderMetrics(station.sources(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_MetricsScrapeNoChannelStations)->Unit(benchmark::kMicrosecond);

void BM_StatusJsonFullStation(benchmark::State& state) {
    const FullStation station;
    std::string out;
    for (auto _ : state) {
        renderStatusJson(station.sources(), out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
    if (station.monitors.monitorStationCount() != 1000 || probeStationCount(station.probes) != 1000)
        state.SkipWithError("stations missing");
}
BENCHMARK(BM_StatusJsonFullStation)->Unit(benchmark::kMicrosecond);

// As the status server serves it: built once for the second and the figures as they
// stand, then served from the bytes to every request that finds nothing changed.
void BM_StatusJsonServedUnchanged(benchmark::State& state) {
    const FullStation station;
    RenderedStatus json(renderStatusJson);
    for (auto _ : state)
        benchmark::DoNotOptimize(json.bytes(station.sources()).data());
    state.counters["builds"] = static_cast<double>(json.builds());
}
BENCHMARK(BM_StatusJsonServedUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bremora
