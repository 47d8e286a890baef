#pragma once
// Every window of the program opened from the main window as a user opens it, with a map
// folder of two maps, so that tests can go through all of them alike.
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <optional>
#include <string>

#include "gui/windows/about_box.h"
#include "gui/windows/channel_stations_window.h"
#include "gui/windows/debug_window.h"
#include "gui/windows/history_window.h"
#include "gui/windows/main_window.h"
#include "gui/windows/map_chooser_window.h"
#include "gui/windows/map_window.h"
#include "gui/windows/phgr_window.h"
#include "gui/windows/probe_stats_window.h"
#include "gui/windows/report_window.h"
#include "gui/windows/setup_window.h"

namespace bremora::gui::testing {

inline const std::filesystem::path kShippedMapFolder =
    std::filesystem::path(BREMORA_TEST_DATA) / ".." / ".." / "share" / "maps";

// The settings of a station with the shipped maps copied into `folder`/maps.
inline std::string settingsWithMaps(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    fs::create_directories(folder / "maps");
    for (const char* name : {"merrow.bmp", "merrow.inf", "kestrel.gif", "kestrel.inf"})
        fs::copy_file(kShippedMapFolder / name, folder / "maps" / name,
                      fs::copy_options::overwrite_existing);
    return "CALLSIGN=G4XBR-10\r\nCOMMS=NONE\r\nMAPS_DIR=" + (folder / "maps").string() + "\r\n";
}

// Opens each window in turn; `seen` gets each one, named, once it is shown.
template <typename Seen>
void openEveryWindow(MainWindow& window, const std::filesystem::path& folder, Seen&& seen) {
    const auto trigger = [&window](const char* action) {
        window.findChild<QAction*>(action)->trigger();
    };
    seen("main", static_cast<QWidget*>(&window));
    trigger("menuSetup");
    seen("Setup", window.setupWindow());
    trigger("menuProbeCalculatePHGR");
    seen("PHGR calculator", window.phgrWindow());
    trigger("menuProbeDisplayStats");
    seen("Probe Statistics", window.probeStatsWindow());
    trigger("menuOptionsDebug");
    seen("Debug", window.debugWindow());
    trigger("menuFileGenerateReport");
    seen("Report", window.reportWindow());
    trigger("menuOptionsChannelStations");
    seen("Channel Stations", window.channelStationsWindow());
    trigger("menuFileHistory");
    seen("History", window.historyWindow());
    trigger("menuAbout");
    seen("About", window.findChild<AboutBox*>());
    QTest::mouseClick(window.mapDisplayButton(), Qt::LeftButton);
    seen("Open Map", window.mapChooser());
    std::optional<bool> loaded;
    window.mapWindows().showMapWindow(folder / "maps" / "merrow.bmp",
                                      [&](bool done) { loaded = done; });
    static_cast<void>(QTest::qWaitFor([&] { return loaded.has_value(); }, 20000));
    seen("Map Display", window.mapWindow());
}

}  // namespace bremora::gui::testing
