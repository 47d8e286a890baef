// The whole road of one heard packet: a frame from the packet engine is cut out of
// the stream, its monitor text decoded, its status text taken, its airtime worked out,
// handed on, counted and marked on the distribution graph. Allocations per packet are
// reported beside the time, for each form of via path an engine shows.
//
// Under callgrind (tools/packet_instructions.sh) each form first runs a fixed number of
// packets between a zeroing and a dump of the counters, so the dump named after the form
// holds that many packets' instructions exactly.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <filesystem>
#include <string>

#include "allocation_counter.h"
#include "core/app/main_form.h"
#include "null_connection.h"
#include "null_main_view.h"
#include "support/fake_clock.h"

namespace bremora {
namespace {

using bench::NullTransport;
using bench::NullView;

// Packets per callgrind dump.
constexpr int kCountedPackets = 1000;

// One "U" frame as the engine sends it; `path` is the via path as the engine shows it
// (none: no "Via" at all) and `info` the information field.
std::string monitorFrame(const std::string& path,
                         const std::string& info = "!5241.00N/00230.00W-Demo station 42") {
    const std::string via = path.empty() ? "" : " Via " + path;
    const std::string text = " 1:Fm G4ABC-7 To APRS" + via +
                             " <UI pid=F0 Len=" + std::to_string(info.size()) +
                             " PF=0 >[12:00:20]\r" + info + "\r" + std::string(1, '\0');
    std::string header(36, '\0');
    header[4] = 'U';
    header[28] = static_cast<char>(text.size());
    return header + text;
}

// `pathForm` names the callgrind dump.
void measureHeardPacket(benchmark::State& state, const char* pathForm, const std::string& frame) {
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 20}};
    NullView view;
    NullTransport transport;
    MainForm form(std::filesystem::temp_directory_path(), clock, view, transport);
    form.agwLink().dataArrived(frame);  // the sender is tallied from here on
    if (RUNNING_ON_VALGRIND) {
        CALLGRIND_ZERO_STATS;
        for (int i = 0; i < kCountedPackets; ++i)
            form.agwLink().dataArrived(frame);
        CALLGRIND_DUMP_STATS_AT(pathForm);
    }
    const long long before = bench::allocationCount();
    for (auto _ : state)
        form.agwLink().dataArrived(frame);
    state.counters["allocs/packet"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

// As direwolf shows it: used digipeaters are not marked.
void BM_HeardPacketWholePath(benchmark::State& state) {
    measureHeardPacket(state, "HeardPacketWholePath", monitorFrame("N0DIG-2,WIDE2-1"));
}
BENCHMARK(BM_HeardPacketWholePath);

// As engines that mark used digipeaters show it.
void BM_HeardPacketWholePathMarkedDigipeaters(benchmark::State& state) {
    measureHeardPacket(state, "HeardPacketWholePathMarkedDigipeaters",
                       monitorFrame("N0DIG-2*,WIDE2-1"));
}
BENCHMARK(BM_HeardPacketWholePathMarkedDigipeaters);

// Heard direct: no via path.
void BM_HeardPacketNoPath(benchmark::State& state) {
    measureHeardPacket(state, "HeardPacketNoPath", monitorFrame(""));
}
BENCHMARK(BM_HeardPacketNoPath);

// Straight from the sender, its hops not yet used.
void BM_HeardPacketFreshWidePath(benchmark::State& state) {
    measureHeardPacket(state, "HeardPacketFreshWidePath", monitorFrame("WIDE1-1,WIDE2-2"));
}
BENCHMARK(BM_HeardPacketFreshWidePath);

// Every hop used, the bare WIDEn left marked.
void BM_HeardPacketSpentWidePath(benchmark::State& state) {
    measureHeardPacket(state, "HeardPacketSpentWidePath", monitorFrame("N0DIG-2*,N1DIG-3*,WIDE2*"));
}
BENCHMARK(BM_HeardPacketSpentWidePath);

// The longest path AX.25 carries: eight digipeaters.
void BM_HeardPacketEightDigipeaters(benchmark::State& state) {
    measureHeardPacket(
        state, "HeardPacketEightDigipeaters",
        monitorFrame("N0DIG-2*,N1DIG-3*,N2DIG-1*,N3DIG-4*,N4DIG-5*,N5DIG-6,WIDE7-2,WIDE3-3"));
}
BENCHMARK(BM_HeardPacketEightDigipeaters);

// A TRACE path whose digipeaters inserted their callsigns.
void BM_HeardPacketTracePath(benchmark::State& state) {
    measureHeardPacket(state, "HeardPacketTracePath", monitorFrame("N0DIG-2*,TRACE3*,WIDE3-2"));
}
BENCHMARK(BM_HeardPacketTracePath);

// A third-party packet from an Internet gateway: the enclosed packet's sender and field.
void BM_HeardPacketThirdParty(benchmark::State& state) {
    measureHeardPacket(
        state, "HeardPacketThirdParty",
        monitorFrame("N0DIG-2*,WIDE2-1", "}G4XYZ-9>APRS,TCPIP,G4GAT*:!5241.00N/00230.00W-Gate"));
}
BENCHMARK(BM_HeardPacketThirdParty);

// A probe sent with WIDE1-1,WIDE2-1 and repeated by two tracing digipeaters, whose hops
// the probe table takes (each again within the repeat window, so only the count changes).
void BM_HeardProbeTwoTracingDigipeaters(benchmark::State& state) {
    measureHeardPacket(state, "HeardProbeTwoTracingDigipeaters",
                       monitorFrame("MB7UK,MB7UD*", "=5241.00N/00230.00W#PHG50304/Probe Enabled"));
}
BENCHMARK(BM_HeardProbeTwoTracingDigipeaters);

}  // namespace
}  // namespace bremora
