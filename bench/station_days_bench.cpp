// The Channel Stations figures kept per day: the minute roll-over's history write with
// and without the stations heard in the minute (a table of 5,000 stations, 200 of them
// heard in the minute, about what a busy 1200 baud channel carries; and all 5,000), and
// what a full day of 5,000 stations adds to the file.
//
// Figures and the reference of the same run are in bench/station_days.md.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/channel/channel_stations.h"
#include "core/history/history_database.h"
#include "core/history/history_recorder.h"
#include "core/history/station_day_keeper.h"
#include "support/fake_clock.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;

struct RunFolder {
    fs::path path =
        fs::temp_directory_path() / ("bremora-station-days-bench-" + std::to_string(::getpid()));
    ~RunFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

fs::path freshFolder(const std::string& name) {
    static const RunFolder run;
    const fs::path folder = run.path / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

constexpr int kStations = static_cast<int>(ChannelStations::kCapacity);

std::string callsignOf(int i) {
    std::string call = "2E0";
    for (const int unit : {26 * 26, 26, 1})
        call += static_cast<char>('A' + i / unit % 26);
    return call + "-" + std::to_string(i % 16);
}

// A program's history and channel stations, with or without keeping the stations.
struct Rig {
    explicit Rig(const std::string& name, bool keepStations)
        : folder(freshFolder(name)), keep(keepStations) {
        clock.utcOffsetSeconds = 3600;
        recorder.open();
        keeper.restoreToday();
        for (int i = 0; i < kStations; ++i) {
            callsigns.push_back(callsignOf(i));
            infos.push_back("!5241.00N/00230.00W>status " + std::to_string(i));
        }
        slot.filled = true;
        slot.packets = 40;
        slot.topUser = "G4ABC-9";
        slot.topTotal = 6;
        slot.busyHundredthsPercent = 3812;
        // The day's table full before the measured minutes.
        hear(kStations);
        roll();
    }

    // `count` stations heard in the minute, each with a frame of its own.
    void hear(int count) {
        const std::int64_t now = toSeconds(clock.now());
        for (int i = 0; i < count; ++i) {
            const std::size_t s = static_cast<std::size_t>(next++ % kStations);
            infos[s].back() = static_cast<char>('0' + next % 10);
            stations->frameHeard(
                {"APRS", callsigns[s], "WIDE1-1,WIDE2-1", infos[s], infos[s].size()}, 0.4, now);
        }
    }

    void roll() {
        clock.advance(60);
        recorder.minuteStored(slot, clock.now());
        if (keep)
            keeper.minuteStored(clock.now());
    }

    fs::path folder;
    bool keep;
    testing::FakeClock clock{{2026, 12, 13, 0, 0, 57}};
    Settings settings;
    HistoryRecorder recorder{folder, clock, settings, [](const std::string&) {}};
    std::unique_ptr<ChannelStations> stations = std::make_unique<ChannelStations>();
    StationDayKeeper keeper{recorder, *stations, clock, settings};
    MinuteSlot slot;
    std::vector<std::string> callsigns;
    std::vector<std::string> infos;
    std::int64_t next = 0;
};

// arg 0: stations heard in the minute; arg 1: 1 when the stations are kept.
void BM_RollOverHistoryWrite(benchmark::State& state) {
    const bool keep = state.range(1) != 0;
    Rig rig(keep ? "with" : "without", keep);
    const int heard = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        rig.hear(heard);
        state.ResumeTiming();
        rig.roll();
    }
    state.SetLabel(keep ? "with the stations kept" : "minute row only (reference)");
}
BENCHMARK(BM_RollOverHistoryWrite)
    ->Args({200, 0})
    ->Args({200, 1})
    ->Args({kStations, 0})
    ->Args({kStations, 1})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

// The history file after a day of roll-overs (1440 minutes, 200 stations heard in each,
// 5,000 in the day), checkpointed: with and without the stations kept.
std::uintmax_t dayFileBytes(bool keep) {
    Rig rig(keep ? "day-with" : "day-without", keep);
    for (int minute = 1; minute < 1440; ++minute) {
        rig.hear(200);
        rig.roll();
    }
    sqlite3* db = nullptr;
    sqlite3_open((rig.folder / kHistoryFileName).c_str(), &db);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return fs::file_size(rig.folder / kHistoryFileName);
}

void BM_StationDayFileSize(benchmark::State& state) {
    std::uintmax_t with = 0;
    std::uintmax_t without = 0;
    for (auto _ : state) {
        without = dayFileBytes(false);
        with = dayFileBytes(true);
    }
    state.counters["day_without_MB"] = static_cast<double>(without) / 1e6;
    state.counters["day_with_MB"] = static_cast<double>(with) / 1e6;
    state.counters["added_MB"] = (static_cast<double>(with) - static_cast<double>(without)) / 1e6;
}
BENCHMARK(BM_StationDayFileSize)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bremora
