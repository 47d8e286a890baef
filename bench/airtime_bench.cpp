// The airtime of one heard frame, as the per-packet path would add it: a typical APRS
// position report over two digipeaters, its whole information field known.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "core/stats/airtime.h"

namespace bremora {
namespace {

void BM_FrameAirtime(benchmark::State& state) {
    const HeardFrame frame{"APRS", "N0CALL-1", "N0DIG-2*,WIDE2-1",
                           "!5241.00N/00230.00W-Test station with a comment of some length", 62};
    const long long before = bench::allocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(frameAirtimeSeconds(frame, 1200));
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameAirtime);

}  // namespace
}  // namespace bremora
