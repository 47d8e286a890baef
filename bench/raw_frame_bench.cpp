// One heard frame taken raw, as direwolf's "K" frames and KISS links bring it: cut out
// of the stream, decoded from its AX.25 bytes, written as the engine's monitor text,
// handed on and counted with the airtime of its own bytes. The same packet as a "U"
// monitor text (BM_HeardPacketWholePathMarkedDigipeaters) is the reference; both run
// in the same binary. Allocations per packet are reported beside the time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "allocation_counter.h"
#include "core/app/main_form.h"
#include "core/links/kiss_deframer.h"
#include "core/links/kiss_transport.h"
#include "null_connection.h"
#include "null_main_view.h"
#include "support/agw_frame.h"
#include "support/ax25_bytes.h"
#include "support/fake_clock.h"

namespace bremora {
namespace {

// The packet of packet_path_bench.cpp: G4ABC-7 via N0DIG-2 (repeated) and WIDE2-1.
const std::string kFrame = testing::ax25UiBytes(
    {"G4ABC", 7}, {{"N0DIG", 2, true}, {"WIDE2", 1, false}}, "!5241.00N/00230.00W-Demo station 42");

// The engine's text of the same frame, which follows its "K" frame unmarked.
const std::string kTwinText =
    " 1:Fm G4ABC-7 To APRS Via N0DIG-2,WIDE2-1 <UI pid=F0 Len=36 PF=0 >[12:00:20]\r"
    "!5241.00N/00230.00W-Demo station 42\r" +
    std::string(1, '\0');

class NullKissTransport : public KissTransport {
  public:
    void close() override {}
    void connectTo(const std::string&, std::uint16_t) override {}
    void openSerial(const std::string&, std::int32_t) override {}
    bool isOpen() const override { return true; }
    void send(const std::string&) override {}
};

template <typename Deliver>
void measure(benchmark::State& state, Deliver deliver) {
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 20}};
    bench::NullView view;
    bench::NullTransport transport;
    MainForm form(std::filesystem::temp_directory_path(), clock, view, transport);
    NullKissTransport kiss;
    form.kissLink().setTransport(&kiss);
    deliver(form);  // the sender is tallied from here on
    const long long before = bench::allocationCount();
    for (auto _ : state)
        deliver(form);
    state.counters["allocs/packet"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

// A "K" frame alone: a port byte, then the frame.
void BM_HeardPacketRawAgwFrame(benchmark::State& state) {
    const std::string bytes = testing::agwFrameBytes('K', std::string(1, '\0') + kFrame);
    measure(state, [&](MainForm& form) { form.agwLink().dataArrived(bytes); });
}
BENCHMARK(BM_HeardPacketRawAgwFrame);

// What direwolf sends for each heard frame with raw frames on: "K", then its "U" text,
// which is shown but not counted.
void BM_HeardPacketRawAgwFrameWithItsText(benchmark::State& state) {
    const std::string bytes = testing::agwFrameBytes('K', std::string(1, '\0') + kFrame) +
                              testing::agwFrameBytes('U', kTwinText);
    measure(state, [&](MainForm& form) { form.agwLink().dataArrived(bytes); });
}
BENCHMARK(BM_HeardPacketRawAgwFrameWithItsText);

void BM_HeardPacketKissFrame(benchmark::State& state) {
    std::string bytes;
    appendKissDataFrame(bytes, 0, kFrame);
    measure(state, [&](MainForm& form) { form.kissLink().dataArrived(bytes); });
}
BENCHMARK(BM_HeardPacketKissFrame);

}  // namespace
}  // namespace bremora
