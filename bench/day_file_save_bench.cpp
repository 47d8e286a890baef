// The save at every minute roll-over: a whole day of probe stations whose hop counts all
// change every hour (so 24 different texts per hop bucket) written to "bremora.day", for
// a network of 20 probe stations and for a full table of 1001. Encoding alone, and the
// whole atomic save with its flushes to disk. Then the bytes a day puts on the disk
// with a full table that churns every minute: the whole file rewritten at every minute
// against the journal that takes only the new minute.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/probe/hop_summary.h"
#include "core/stats/day_file.h"
#include "core/stats/saved_day.h"

namespace bremora {
namespace {

std::unique_ptr<MinuteStore> fullDay(std::size_t probeStations, int minutesPerChange = 60) {
    auto store = std::make_unique<MinuteStore>();
    std::vector<ProbeStation> stations(probeStations);
    for (std::size_t i = 0; i < stations.size(); ++i) {
        stations[i].callsign = ("G" + std::to_string(100000 + i) + "-1").substr(0, 10);
        stations[i].inUse = true;
        stations[i].reliability = 100;
    }
    HopSummary summary{};
    for (int m = 0; m < 1440; ++m) {
        if (m % minutesPerChange == 0) {
            for (std::size_t i = 0; i < stations.size(); ++i)
                stations[i].hops = static_cast<std::int16_t>((i + m / minutesPerChange) % 9);
            summary = summariseHops(stations);
        }
        MinuteSlot& slot = (*store)[m];
        slot.filled = true;
        slot.packets = 40;
        slot.topUser = "N0CALL-1";
        slot.topTotal = 6;
        for (std::size_t j = 0; j < kHopBuckets; ++j) {
            slot.hopReliability[j] = 100;
            slot.setHopStationText(j, summary[j].stationText);
        }
        if (m > 0)
            slot.shareHopStationsWith((*store)[m - 1]);
    }
    return store;
}

void BM_EncodeDayFile(benchmark::State& state) {
    const auto store = fullDay(static_cast<std::size_t>(state.range(0)));
    const WindowBars bars{};
    std::string bytes;
    for (auto _ : state) {
        encodeDayFile({2026, 12, 13, 0, 0, 0}, *store, 0, 0, bars, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_kB"] = static_cast<double>(bytes.size()) / 1000;
}
BENCHMARK(BM_EncodeDayFile)->Arg(20)->Arg(1001)->Unit(benchmark::kMicrosecond);

void BM_SaveDayFile(benchmark::State& state) {
    const auto store = fullDay(static_cast<std::size_t>(state.range(0)));
    const WindowBars bars{};
    // Beside the build, on the disk a program folder would be on.
    const std::filesystem::path folder = std::filesystem::current_path() / "bench-day-file";
    std::filesystem::create_directories(folder);
    DayFileKeeper keeper(folder);
    for (auto _ : state) {
        if (!keeper.saveWhole({2026, 12, 13, 0, 0, 0}, {*store, 0, 0, bars}).empty())
            state.SkipWithError("cannot save");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveDayFile)->Arg(20)->Arg(1001)->Unit(benchmark::kMicrosecond);

void BM_DayBytesWritten(benchmark::State& state) {
    const auto day = fullDay(1001, 1);
    const WindowBars bars{};
    const DateTime date{2026, 12, 13, 0, 0, 0};
    const std::filesystem::path folder = std::filesystem::current_path() / "bench-day-journal";
    std::uint64_t wholeFileBytes = 0;
    std::uint64_t journalBytes = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto running = std::make_unique<MinuteStore>();
        DayFileKeeper keeper(folder);
        std::string whole;
        wholeFileBytes = 0;
        for (int m = 0; m < 1440; ++m) {
            (*running)[m] = (*day)[m];
            encodeDayFile(date, *running, 0, 0, bars, whole);
            wholeFileBytes += whole.size();
            if (!keeper.saveMinute(date, {*running, 0, 0, bars}, m).empty())
                state.SkipWithError("cannot save");
        }
        journalBytes = keeper.bytesWritten();
    }
    std::filesystem::remove_all(folder);
    state.counters["whole_file_MB_per_day"] = static_cast<double>(wholeFileBytes) / 1e6;
    state.counters["journal_MB_per_day"] = static_cast<double>(journalBytes) / 1e6;
}
BENCHMARK(BM_DayBytesWritten)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bremora
