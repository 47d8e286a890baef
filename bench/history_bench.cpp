// The history file: one stored minute written at the roll-over (its CPU time; WAL with
// synchronous NORMAL syncs only at checkpoints), and a year of busy minutes (525,600
// rows) read back and summed per day for the year view and per hour for a week; the
// History window on that year, drawn afresh and following each minute written. The
// year's file is built once under the temporary folder and its size reported.
//
// Measured on the 2-core development machine under load, beside the same benches built
// against the tree before the days were summed (bench/table_growth.md):
//   BM_HistoryMinuteWrite               255 us CPU per minute, its day summed again
//                                       (24 us before; aim: under 300 us)
//   BM_HistoryYearPerDay                0.065 ms CPU (83 ms before)
//   BM_HistoryYearViewShown             0.079 ms CPU (104 ms before; aim: under 10 ms)
//   BM_HistoryMinuteRollWithYearShown   0.31 ms CPU (100 ms before; aim: under 5 ms)
//   BM_HistoryWeekPerHour               1.5 to 2.5 ms CPU (aim: under 10 ms)
//   BM_HistoryDeleteBatch               1.1 ms CPU per 1000 old rows (0.5 ms before)
//   a year of busy minutes: 29 MB (aim: under 60 MB)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/history/history_database.h"
#include "core/history/history_figures.h"
#include "core/history/history_form.h"
#include "core/history/history_recorder.h"
#include "null_canvas.h"
#include "support/fake_clock.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;

// The run's files, removed when the run ends: a year is some 24 MB.
struct RunFolder {
    fs::path path =
        fs::temp_directory_path() / ("bremora-history-bench-" + std::to_string(::getpid()));
    ~RunFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

fs::path benchFolder(const char* name) {
    static const RunFolder run;
    const fs::path folder = run.path / name;
    fs::create_directories(folder);
    return folder;
}

// A busy minute: 40 packets, a six-character sender, a 38 % busy channel split into
// direct, digipeated and duplicate frames, every hop bucket heard.
HistoryRow busyRow(std::int64_t localMinute) {
    HistoryRow row;
    row.localMinute = localMinute;
    row.minuteStart = localMinute * 60 - 3600;
    row.packets = static_cast<std::int16_t>(20 + localMinute % 41);
    row.topUser = "G4ABC-" + std::to_string(localMinute % 16);
    row.topTotal = static_cast<std::int16_t>(3 + localMinute % 7);
    row.busyHundredthsPercent = static_cast<std::int16_t>(1500 + localMinute % 2500);
    for (std::size_t j = 0; j < kHopBuckets; ++j)
        row.hopReliability[j] = static_cast<std::int16_t>(50 + (localMinute + j) % 51);
    const std::int16_t tenth = static_cast<std::int16_t>(row.busyHundredthsPercent / 10);
    row.busySplitHundredths = {static_cast<std::int16_t>(tenth * 5),
                               static_cast<std::int16_t>(tenth * 4), tenth};
    return row;
}

// 2025 on the local clock, every minute stored.
std::int64_t yearStart() {
    return localMinuteOf({2025, 1, 1, 0, 0, 0});
}

HistoryDatabase& yearDatabase() {
    static std::unique_ptr<HistoryDatabase> database = [] {
        const fs::path folder = benchFolder("year");
        auto opened = openHistoryDatabase(folder / kHistoryFileName);
        std::vector<HistoryRow> day;
        for (std::int64_t d = 0; d < 365; ++d) {
            day.clear();
            for (std::int64_t m = 0; m < 1440; ++m)
                day.push_back(busyRow(yearStart() + d * 1440 + m));
            opened.database->write(day);
        }
        return std::move(opened.database);
    }();
    return *database;
}

void BM_HistoryMinuteWrite(benchmark::State& state) {
    const fs::path folder = benchFolder("minute");
    testing::FakeClock clock({2026, 12, 13, 0, 0, 57});
    clock.utcOffsetSeconds = 3600;
    Settings settings;
    HistoryRecorder recorder(folder, clock, settings, [](const std::string&) {});
    recorder.open();
    MinuteSlot slot;
    slot.filled = true;
    slot.packets = 40;
    slot.topUser = "G4ABC-9";
    slot.topTotal = 6;
    slot.busyHundredthsPercent = 3812;
    slot.hopReliability.fill(87);
    for (auto _ : state) {
        clock.advance(60);
        recorder.minuteStored(slot, clock.now());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HistoryMinuteWrite)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_HistoryYearPerDay(benchmark::State& state) {
    HistoryDatabase& database = yearDatabase();
    const HistorySpan span = historySpanContaining(HistorySpanKind::Year, {2025, 6, 1, 0, 0, 0});
    std::int64_t total = 0;
    for (auto _ : state) {
        const HistoryFigures figures = sumHistory(span, database);
        total = figures.totalPackets;
        benchmark::DoNotOptimize(total);
    }
    const fs::path file = benchFolder("year") / kHistoryFileName;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
    state.counters["rows"] = static_cast<double>(database.rowCount());
}
BENCHMARK(BM_HistoryYearPerDay)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_HistoryWeekPerHour(benchmark::State& state) {
    HistoryDatabase& database = yearDatabase();
    const HistorySpan span = historySpanContaining(HistorySpanKind::Week, {2025, 6, 11, 0, 0, 0});
    for (auto _ : state) {
        const HistoryFigures figures = sumHistory(span, database);
        benchmark::DoNotOptimize(figures.totalPackets);
    }
}
BENCHMARK(BM_HistoryWeekPerHour)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The History window on the year of minutes, showing today (the last day of that year):
// the year view drawn afresh, and each minute's roll-over while it is open (the minute
// written, then the window following it). Core only: the drawing goes to a canvas that
// keeps nothing.
struct YearWindow {
    YearWindow() : clock({2025, 12, 31, 8, 0, 57}) {
        yearDatabase();
        settings.HISTORY_DAYS = 0;
        recorder.open();
        form.setKind(HistorySpanKind::Year);
        slot.filled = true;
        slot.packets = 40;
        slot.topUser = "G4ABC-9";
        slot.busyHundredthsPercent = 3812;
    }
    testing::FakeClock clock;
    Settings settings;
    HistoryRecorder recorder{benchFolder("year"), clock, settings, [](const std::string&) {}};
    bench::NullCanvas canvas;
    HistoryForm form{recorder, clock, canvas};
    MinuteSlot slot;
};

void BM_HistoryYearViewShown(benchmark::State& state) {
    YearWindow window;
    for (auto _ : state)
        window.form.refresh();
    state.counters["packets"] = static_cast<double>(window.form.figures().totalPackets);
}
BENCHMARK(BM_HistoryYearViewShown)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_HistoryMinuteRollWithYearShown(benchmark::State& state) {
    YearWindow window;
    for (auto _ : state) {
        window.clock.advance(60);
        window.recorder.minuteStored(window.slot, window.clock.now());
        window.form.minuteWritten();
    }
    if (!window.form.showsToday())
        state.SkipWithError("the year shown is no longer today's");
}
BENCHMARK(BM_HistoryMinuteRollWithYearShown)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// One batch of old rows deleted at a roll-over while old days go.
void BM_HistoryDeleteBatch(benchmark::State& state) {
    const fs::path folder = benchFolder("delete");
    auto opened = openHistoryDatabase(folder / kHistoryFileName);
    std::int64_t next = yearStart();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<HistoryRow> rows;
        for (int i = 0; i < kHistoryDeleteBatch; ++i)
            rows.push_back(busyRow(next + i));
        opened.database->write(rows);
        next += kHistoryDeleteBatch;
        state.ResumeTiming();
        benchmark::DoNotOptimize(opened.database->deleteBefore(next, kHistoryDeleteBatch));
    }
}
BENCHMARK(BM_HistoryDeleteBatch)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bremora
