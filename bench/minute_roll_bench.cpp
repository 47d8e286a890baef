// The two hot paths of the load counter: a packet from a sender already tallied this
// minute, and the once-a-minute roll-over.
#include <benchmark/benchmark.h>

#include "null_canvas.h"

#include <memory>
#include <string>

#include "allocation_counter.h"
#include "core/stats/load_counter.h"

namespace bremora {
namespace {

using bench::NullCanvas;

class FixedClock : public Clock {
  public:
    explicit FixedClock(DateTime when) : when_(when) {}
    DateTime now() const override { return when_; }
    DateTime nowUtc() const override { return when_; }

  private:
    DateTime when_;
};

class NullView : public LoadStatsView {
  public:
    void setRxLamp(bool) override {}
    void setLampTimerRunning(bool) override {}
};

class NullHooks : public MinuteRollHooks {
  public:
    void fillHopFigures(MinuteSlot&) override {}
    void sendLoadObject(const std::string&) override {}
    void writeDailyReport(const MinuteStore&) override {}
};

struct Rig {
    explicit Rig(DateTime when) : clock(when) {}
    FixedClock clock;
    Settings settings;
    NullCanvas canvas;
    NullView view;
    NullHooks hooks;
    SecondTicks ticks;
    LoadGraphs graphs{canvas, canvas, canvas, settings};
    std::unique_ptr<LoadCounter> counter =
        std::make_unique<LoadCounter>(clock, settings, graphs, view, hooks, ticks);
};

// A busy minute: the sender is the last of 50 already tallied, so each packet scans them all.
void BM_CountPacketTalliedSender(benchmark::State& state) {
    Rig rig({2026, 12, 13, 12, 0, 20});
    for (int i = 0; i < 50; ++i)
        rig.counter->tallySender("G4ABC-" + std::to_string(i));
    const std::string sender = "G4ABC-49";
    const long long before = bench::allocationCount();
    for (auto _ : state) {
        rig.counter->countPacket(sender);
    }
    state.counters["allocs/packet"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(rig.counter->minutePackets());
}
BENCHMARK(BM_CountPacketTalliedSender);

void BM_RollMinute(benchmark::State& state) {
    Rig rig({2026, 12, 13, 12, 0, 57});
    for (auto _ : state) {
        rig.counter->rollMinute();
    }
    benchmark::DoNotOptimize(rig.counter->minuteStore()[720].filled);
}
BENCHMARK(BM_RollMinute);

// 23:59 also clears all 1441 minutes of the store.
void BM_RollMinuteAtDayEnd(benchmark::State& state) {
    Rig rig({2026, 12, 13, 23, 59, 57});
    for (auto _ : state) {
        rig.counter->rollMinute();
    }
    benchmark::DoNotOptimize(rig.counter->minuteStore()[1439].filled);
}
BENCHMARK(BM_RollMinuteAtDayEnd);

}  // namespace
}  // namespace bremora
