#pragma once
// The main window's map commands: "Map Display", the map window's "Open A Map", a map
// chosen in the chooser, and the monitor stations' counts plotted on the open map.
#include <filesystem>
#include <functional>
#include <string>

#include "core/config/settings.h"
#include "core/config/settings_editor.h"
#include "core/map/calibration_file.h"
#include "core/map/map_windows.h"
#include "core/network/monitor_stations.h"

namespace bremora {

class MapActions {
  public:
    // Everything lent must outlive this; a chosen map is remembered through `editor`.
    MapActions(Settings& settings, SettingsEditor& editor, const MonitorStations& stations);

    // The map windows, once the window system has made them.
    void setMapWindows(MapWindows* windows) { mapWindows_ = windows; }
    // "Map Display": the remembered map, else the chooser; then the monitor stations.
    void mapDisplayClick();
    // The map window's "Open A Map": the chooser on the map folder.
    void openAMapClick();
    // The calibration of the map image at `path`, for the target window `window`.
    void loadMapInformation(const std::filesystem::path& path, const std::string& window);
    // The count of every heard monitor station at its position on the map.
    void displayValuesOnMap();
    // A map double-clicked in the chooser: shown, remembered and plotted once its image
    // has loaded; `done` is told whether it did.
    void openChosenMap(const std::filesystem::path& path, const MapInformation& information,
                       std::function<void(bool loaded)> done);

  private:
    Settings& settings_;
    SettingsEditor& editor_;
    const MonitorStations& stations_;
    MapWindows* mapWindows_ = nullptr;
};

}  // namespace bremora
