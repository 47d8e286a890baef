// The heap held by the 24-hour store over a simulated week: a full probe table of
// 1001 ten-character callsigns whose hop counts all change at the top of every hour,
// stored minute by minute with the roll-over's per-hop station texts. A stable
// network must cost little and the figure must stay flat from the second day on.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "null_canvas.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/probe/hop_summary.h"
#include "core/stats/load_counter.h"
#include "core/util/rounding.h"
#include "support/fake_clock.h"

namespace bremora {
namespace {

using bench::NullCanvas;

class NullView : public LoadStatsView {
  public:
    void setRxLamp(bool) override {}
    void setLampTimerRunning(bool) override {}
};

// Copies the summary into the minute as the main form does.
class SummaryHooks : public MinuteRollHooks {
  public:
    void fillHopFigures(MinuteSlot& slot) override {
        for (std::size_t bucket = 0; bucket < summary.size(); ++bucket) {
            slot.hopReliability[bucket] = saturateInt16(roundHalfEven(summary[bucket].average));
            slot.setHopStationText(bucket, summary[bucket].stationText);
        }
    }
    void sendLoadObject(const std::string&) override {}
    void writeDailyReport(const MinuteStore&) override {}

    HopSummary summary{};
};

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_DayStoreMemoryOverAWeek(benchmark::State& state) {
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        testing::FakeClock clock({2026, 12, 13, 0, 0, 0});
        Settings settings;
        NullCanvas canvas;
        NullView view;
        SummaryHooks hooks;
        SecondTicks ticks;
        LoadGraphs graphs{canvas, canvas, canvas, settings};
        auto counter = std::make_unique<LoadCounter>(clock, settings, graphs, view, hooks, ticks);

        std::vector<ProbeStation> stations(kProbeTableSize);
        for (std::size_t i = 0; i < stations.size(); ++i) {
            // Ten characters with the SSID, as long as an APRS callsign gets.
            std::string call = "G" + std::to_string(100000 + i) + "-1";
            stations[i].callsign = call.substr(0, 10);
            stations[i].inUse = true;
            stations[i].reliability = 100;
        }
        std::array<double, 7> fullMegabytes{};
        std::array<double, 7> clearedMegabytes{};
        for (int day = 0; day < 7; ++day) {
            for (int minute = 0; minute < 1440; ++minute) {
                if (minute % 60 == 0) {
                    for (std::size_t i = 0; i < stations.size(); ++i)
                        stations[i].hops = static_cast<std::int16_t>((i + minute / 60 + day) % 9);
                    hooks.summary = summariseHops(stations);
                }
                clock.setTime(minute / 60, minute % 60, 5);
                counter->timer2Tick();
                clock.setTime(minute / 60, minute % 60, 57);
                counter->timer2Tick();
                // The fullest moment of the day: 23:58 stored, 23:59 not yet cleared.
                if (minute == 1438)
                    fullMegabytes[day] = static_cast<double>(heapInUse() - before) / 1e6;
            }
            clearedMegabytes[day] = static_cast<double>(heapInUse() - before) / 1e6;
            clock.advance(24 * 3600);
        }
        for (int day = 0; day < 7; ++day) {
            state.counters["MB_full_day" + std::to_string(day + 1)] = fullMegabytes[day];
            state.counters["MB_cleared_day" + std::to_string(day + 1)] = clearedMegabytes[day];
        }
    }
}
BENCHMARK(BM_DayStoreMemoryOverAWeek)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bremora
