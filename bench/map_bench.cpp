// Placing points on a map: one position, and every heard monitor station of a full
// table plotted by the main form as "Map Display" does it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/app/main_form.h"
#include "core/map/map_calibration.h"
#include "core/map/map_display.h"
#include "support/agw_frame.h"
#include "support/fake_clock.h"
#include "support/recording_main_view.h"
#include "support/worked_map.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;

// Each iteration converts one latitude and one longitude against the same calibration. The final
// argument is true for the latitude and false for the longitude.
void BM_ConvertLatORLontoXY(benchmark::State& state) {
    const MapCalibration c = testing::workedExampleMap();
    const std::string latitude = "5241.00N";
    const std::string longitude = "00230.00W";
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            convertLatORLontoXY(latitude, c.verticalScale, c.topLatitude, c.bottomLatitude, true));
        benchmark::DoNotOptimize(convertLatORLontoXY(longitude, c.horizontalScale, c.leftLongitude,
                                                     c.rightLongitude, false));
    }
}
BENCHMARK(BM_ConvertLatORLontoXY);

// A map picture that only counts what it is given.
class CountingMapCanvas : public MapCanvas {
  public:
    // Resetting the count here means that after each displayValuesOnMap call, texts holds the
    // texts of that one drawing only.
    void clear() override { texts = 0; }
    void line(double, double, double, double, int, Rgb) override {}
    void fillBox(double, double, double, double, Rgb) override {}
    void text(double, double, const std::string&, Rgb) override { ++texts; }
    void circle(double, double, double, int, Rgb) override {}
    int texts = 0;
};

// One object serves as both the form's map windows and the display's view. showMapWindow reports
// success at once, and mapDisplay hands back the member display.
class BenchMapWindows : public MapWindows, public MapDisplayView {
  public:
    void closeMapWindows() override {}
    void showMapWindow(const fs::path&, std::function<void(bool)> done) override { done(true); }
    MapDisplay* mapDisplay() override { return &display; }
    void openChooser(const fs::path&, const std::string&) override {}
    void showMapMessage(const std::string&) override {}

    MapCanvas& picture() override { return canvas; }
    std::int32_t pictureWidth() const override { return 12000; }
    std::int32_t pictureHeight() const override { return 9000; }
    std::int32_t innerWidth() const override { return 15360; }
    std::int32_t innerHeight() const override { return 11520; }
    bool minimised() const override { return false; }
    void setCaption(const std::string&) override {}
    void setScrollBarLengths(std::int32_t, std::int32_t) override {}
    void setScrollMaximums(std::int32_t, std::int32_t) override {}
    void setHorizontalScrollPosition(std::int32_t) override {}
    void repaintWindow() override {}

    CountingMapCanvas canvas;
    // This is declared after canvas, so the canvas that picture() returns already exists when the
    // display is built with this object as its view.
    MapDisplay display{*this};
};

// For example, station 7 gives "G7X-3" at 5207.00N, 00215.00W. The station number drives the
// callsign, the latitude minutes and a longitude of either 1 or 2 degrees west, so the positions
// spread over the map.
std::string loadObjectFrame(int station) {
    // Spread over the map.
    const int minutes = station % 70;
    const std::string lat =
        "52" + std::string(minutes < 10 ? "0" : "") + std::to_string(minutes % 60) + ".00N";
    const std::string lon = "00" + std::to_string(1 + station % 2) + "15.00W";
    const std::string data = " 1:Fm G" + std::to_string(station) +
                             "X-3 To APRS <UI pid=F0 Len=50 >[12:00:00]\r;BREMORA  *111654z" + lat +
                             "\\" + lon + "? 37 In 10 Minutes\r";
    return testing::agwFrameBytes('U', data);
}

// Works in its own temporary folder with a minimal ini file, and points WINEPREFIX into that
// folder. The folder is removed and the variable unset after the timed loop.
void BM_DisplayValuesOnMapFullTable(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "bremora-map-bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "bremora.ini") << "CALLSIGN=N0CALL\r\nCOMMS=NONE\r\n";
    setenv("WINEPREFIX", (folder / "no-wine").c_str(), 1);
    testing::FakeClock clock;
    testing::RecordingMainView view;
    testing::RecordingTransport transport;
    BenchMapWindows maps;
    MainForm form(folder, clock, view, transport);
    // The map windows are set before startUp, so the form's map calls reach this object from the
    // start.
    form.maps().setMapWindows(&maps);
    form.startUp();
    // The corners span 52 to 53 degrees north and 1 to 3 degrees west, which covers the positions
    // the load-object frames give.
    maps.display.setCornerTexts(
        MapInformation{"53.00.00N", "003.00.00W", "52.00.00N", "001.00.00W", "Bench"});
    // One load object per station, kSize in all. If the monitor table does not end up exactly
    // full, the benchmark is skipped rather than timing a partial table.
    for (int i = 0; i < MonitorStations::kSize; ++i)
        form.agwLink().dataArrived(loadObjectFrame(i));
    if (form.monitorStations().monitorStationCount() != MonitorStations::kSize)
        state.SkipWithError("table not full");
    for (auto _ : state) {
        // The count is cleared before each drawing, so the counter "plotted" reports the texts of
        // a single full-table plot.
        maps.canvas.clear();
        form.maps().displayValuesOnMap();
        benchmark::DoNotOptimize(maps.canvas.texts);
    }
    state.counters["plotted"] = maps.canvas.texts;
    unsetenv("WINEPREFIX");
    fs::remove_all(folder);
}
BENCHMARK(BM_DisplayValuesOnMapFullTable)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bremora
