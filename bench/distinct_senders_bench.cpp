// Tables that grow: the core's cost of a heard frame through the main form as the
// stations heard pass every table's bound, and of probes and load objects of many
// stations beside plain traffic of as many. Frames come back to back, as a flood or a
// burst hands them over; each frame is an AGW "U" monitor frame.
//
// Built against the tree before the tables kept their quietest station and their hop
// sums, in the same run, this gives the before and after of bench/table_growth.md.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/main_form.h"
#include "null_connection.h"
#include "null_main_view.h"
#include "support/fake_clock.h"

namespace bremora {
namespace {

std::string monitorFrame(const std::string& source, const std::string& via,
                         const std::string& info) {
    const std::string text = " 1:Fm " + source + " To APRS Via " + via +
                             " <UI pid=F0 Len=" + std::to_string(info.size()) + " >[12:00:20]\r" +
                             info + "\r" + std::string(1, '\0');
    std::string header(36, '\0');
    header[4] = 'U';
    header[28] = static_cast<char>(text.size() & 0xff);
    header[29] = static_cast<char>(text.size() >> 8);
    return header + text;
}

// "G0AAA-0" on: a distinct callsign for every i below 1,757,600.
std::string callsignOf(int i) {
    const int ssid = i % 16;
    int rest = i / 16;
    std::string call = "G" + std::to_string(rest / 17576 % 10);
    rest %= 17576;
    call += static_cast<char>('A' + rest / 676);
    call += static_cast<char>('A' + rest / 26 % 26);
    call += static_cast<char>('A' + rest % 26);
    return call + "-" + std::to_string(ssid);
}

enum class Traffic { Plain, LoadObjects, Probes };

std::vector<std::string> framesOf(Traffic traffic, int stations) {
    std::vector<std::string> frames;
    frames.reserve(static_cast<std::size_t>(stations));
    for (int i = 0; i < stations; ++i) {
        const std::string call = callsignOf(i);
        const std::string n = std::to_string(i % 97 + 1);
        switch (traffic) {
            case Traffic::Plain:
                frames.push_back(
                    monitorFrame(call, "WIDE1-1,WIDE2-1", "!5241.00N/00230.00W-Demo station " + n));
                break;
            case Traffic::LoadObjects:
                frames.push_back(
                    monitorFrame(call, "WIDE2-2",
                                 ";BREMORA  *111654z5241.00N/00230.00W? " + n + " In 10 Minutes"));
                break;
            case Traffic::Probes:
                frames.push_back(monitorFrame(call, "N0DIG-2*,WIDE2-1",
                                              "!5241.00N/00230.00W#PHG51304/Probe " + n));
                break;
        }
    }
    return frames;
}

// Frames from `range(0)` senders in turn, after each was heard once: beyond 5,000 every
// frame is of a station the full Channel Stations table has dropped since.
void BM_FloodOfDistinctSenders(benchmark::State& state) {
    testing::FakeClock clock{{2026, 12, 13, 12, 0, 20}};
    bench::NullView view;
    bench::NullTransport transport;
    MainForm form(std::filesystem::temp_directory_path(), clock, view, transport);
    const std::vector<std::string> frames =
        framesOf(Traffic::Plain, static_cast<int>(state.range(0)));
    for (const std::string& frame : frames)
        form.agwLink().dataArrived(frame);
    std::size_t next = 0;
    for (auto _ : state) {
        form.agwLink().dataArrived(frames[next]);
        next = next + 1 == frames.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloodOfDistinctSenders)->Arg(1)->Arg(2000)->Arg(20000);

// 1000 stations heard once each by a main form just started: plain frames, load
// objects or probes, every one a new station. Time per batch of 1000.
void stationsHeardOnce(benchmark::State& state, Traffic traffic) {
    const std::vector<std::string> frames = framesOf(traffic, 1000);
    for (auto _ : state) {
        state.PauseTiming();
        testing::FakeClock clock{{2026, 12, 13, 12, 0, 20}};
        bench::NullView view;
        bench::NullTransport transport;
        auto form = std::make_unique<MainForm>(std::filesystem::temp_directory_path(), clock, view,
                                               transport);
        state.ResumeTiming();
        for (const std::string& frame : frames)
            form->agwLink().dataArrived(frame);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
void BM_PlainOf1000Stations(benchmark::State& state) {
    stationsHeardOnce(state, Traffic::Plain);
}
void BM_LoadObjectsOf1000Stations(benchmark::State& state) {
    stationsHeardOnce(state, Traffic::LoadObjects);
}
void BM_ProbesOf1000Stations(benchmark::State& state) {
    stationsHeardOnce(state, Traffic::Probes);
}
BENCHMARK(BM_PlainOf1000Stations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadObjectsOf1000Stations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProbesOf1000Stations)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bremora
