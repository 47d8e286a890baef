// The whole road of one heard packet: a frame from the packet engine is cut out of
// the stream, its monitor text decoded, handed on, counted and marked on the
// distribution graph. Allocations per packet are reported beside the time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "allocation_counter.h"
#include "core/app/main_form.h"
#include "null_canvas.h"
#include "null_connection.h"
#include "null_main_view.h"
#include "support/fake_clock.h"

namespace bremora {
namespace {

using bench::NullCanvas;

using bench::NullView;

using bench::NullTransport;

// One "U" frame as the engine sends it; `path` is the via path as the engine shows it.
std::string monitorFrame(const std::string& path) {
    const std::string text = " 1:Fm G4ABC-7 To APRS Via " + path +
                             " <UI pid=F0 Len=36 PF=0 >[12:00:20]\r"
                             "!5241.00N/00230.00W-Demo station 42\r" +
                             std::string(1, '\0');
    std::string header(36, '\0');
    header[4] = 'U';
    header[28] = static_cast<char>(text.size());
    return header + text;
}

void measureHeardPacket(benchmark::State& state, const std::string& frame) {
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 20}};
    NullView view;
    NullTransport transport;
    MainForm form(std::filesystem::temp_directory_path(), clock, view, transport);
    form.agwDataArrived(frame);  // the sender is tallied from here on
    const long long before = bench::allocationCount();
    for (auto _ : state)
        form.agwDataArrived(frame);
    state.counters["allocs/packet"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

// As direwolf shows it: used digipeaters are not marked.
void BM_HeardPacketWholePath(benchmark::State& state) {
    measureHeardPacket(state, monitorFrame("N0DIG-2,WIDE2-1"));
}
BENCHMARK(BM_HeardPacketWholePath);

// As engines that mark used digipeaters show it: the path is normalised first.
void BM_HeardPacketWholePathMarkedDigipeaters(benchmark::State& state) {
    measureHeardPacket(state, monitorFrame("N0DIG-2*,WIDE2-1"));
}
BENCHMARK(BM_HeardPacketWholePathMarkedDigipeaters);

}  // namespace
}  // namespace bremora
