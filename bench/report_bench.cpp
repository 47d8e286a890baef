// The report and the web page built from a full day: every one of the 1441 minutes stored.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/report/report.h"
#include "core/report/web_page.h"

namespace bremora {
namespace {

// Every slot of the store is marked filled; packets follow m * 7 % 500, so minute 100 gets 700 %
// 500 = 200 packets and a top total of 200 / 5 = 40, with the top user cycling through sixteen
// callsigns.
std::unique_ptr<MinuteStore> fullStore() {
    auto store = std::make_unique<MinuteStore>();
    for (std::size_t m = 0; m < store->size(); ++m) {
        MinuteSlot& slot = (*store)[m];
        slot.filled = true;
        slot.packets = static_cast<std::int16_t>(m * 7 % 500);
        slot.topUser = "N0CALL-" + std::to_string(m % 16);
        slot.topTotal = static_cast<std::int16_t>(slot.packets / 5);
    }
    return store;
}

// Three seconds before the day ends.
const DateTime kNow{2023, 12, 11, 23, 59, 57};

// A page as users write them: some plain HTML around every marker.
std::string exampleTemplate() {
    // Forty filler paragraphs come before the markers, so the builder also copies plain text it
    // does not replace.
    std::string text = "<!DOCTYPE html>\n<html lang=\"en\">\n<head><title>Load</title></head>\n";
    for (int i = 0; i < 40; ++i)
        text += "<p class=\"filler\">Plain text of the page that is copied as it stands.</p>\n";
    text +=
        "<h1><!-- BREMORA STATION CALLSIGN --></h1>\n<p><!-- BREMORA TIME FROM AND TO --></p>\n"
        "<p><!-- BREMORA MIN PACKETS HERE --></p>\n<p><!-- BREMORA MAX PACKETS HERE --></p>\n"
        "<p><!-- BREMORA TOTAL PACKETS HERE --></p>\n"
        "<p><!-- BREMORA PLACE UPLOAD TIME HERE --></p>\n"
        "<table>\n<!-- BREMORA PLACE 24 HOUR GRAPH HERE -->\n</table>\n</html>\n";
    return text;
}

void BM_BuildReportFullStore(benchmark::State& state) {
    const auto store = fullStore();
    const DateTimeTexts texts;
    Report report;
    // The one Report is rebuilt in place on every iteration; handing its lines to DoNotOptimize
    // keeps the build from being dropped.
    for (auto _ : state) {
        report.buildReport(*store, kNow, texts);
        benchmark::DoNotOptimize(report.lines().data());
    }
}
BENCHMARK(BM_BuildReportFullStore)->Unit(benchmark::kMicrosecond);

// The page in memory: figures, markers and the hour table.
void BM_BuildWebPageTextFullStore(benchmark::State& state) {
    const auto store = fullStore();
    const DateTimeTexts texts;
    const std::string templateText = exampleTemplate();
    for (auto _ : state) {
        // The figures are worked out again from the store on each iteration, so the time covers
        // both deriving them and putting them into the template.
        const auto figures = webPageFigures(*store, "N0CALL-10", kNow, texts);
        std::string page = buildWebPageText(templateText, *figures);
        benchmark::DoNotOptimize(page.data());
    }
}
BENCHMARK(BM_BuildWebPageTextFullStore)->Unit(benchmark::kMicrosecond);

// The whole build: template read from the folder, the page written into
// "bremoralive.tmp" and renamed over "bremoralive.htm".
void BM_BuildWebPageFullStore(benchmark::State& state) {
    const auto store = fullStore();
    const DateTimeTexts texts;
    // The process id in the folder name keeps two runs at once from sharing files.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("bremora-bench-web-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The template is written once before the loop, and each buildWebPage call reads it back from
    // this folder.
    std::ofstream(folder / kWebTemplateFile, std::ios::binary) << exampleTemplate();
    for (auto _ : state) {
        const std::string error = buildWebPage(folder, *store, "N0CALL-10", kNow, texts);
        // An empty string means the build succeeded; any other text marks the run as failed
        // instead of reporting a time.
        if (!error.empty())
            state.SkipWithError(error.c_str());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BuildWebPageFullStore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bremora
