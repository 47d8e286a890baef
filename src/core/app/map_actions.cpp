/*
 * Carries out the map commands through the MapWindows lent after construction. While none is set,
 * the methods return at once, and openChosenMap reports not loaded. Loading a map image is
 * asynchronous: showMapWindow calls back with whether the image loaded, and only then are the
 * calibration and the monitor stations' counts drawn. A chosen map is written to the settings file
 * through the editor and to settings_, so the next "Map Display" reopens it.
 */
#include "core/app/map_actions.h"

#include "core/config/settings_file.h"
#include "core/map/map_chooser.h"
#include "core/map/map_display.h"
#include "core/map/map_folder.h"

namespace bremora {

MapActions::MapActions(Settings& settings, SettingsEditor& editor, const MonitorStations& stations)
    : settings_(settings), editor_(editor), stations_(stations) {}

void MapActions::mapDisplayClick() {
    if (mapWindows_ == nullptr)
        return;
    // Open map windows are closed before another map or the chooser is opened.
    mapWindows_->closeMapWindows();
    const std::filesystem::path folder = mapFolderOnThisSystem(settings_.mapDir);
    // "<NONE>" means no map is remembered yet, so the chooser opens on the map folder.
    if (settings_.LAST_ROUTE_MAP == "<NONE>") {
        mapWindows_->openChooser(folder, kRouteWindow);
        return;
    }
    const std::filesystem::path map = mapPathOnThisSystem(settings_.LAST_ROUTE_MAP);
    mapWindows_->showMapWindow(map, [this, map, folder](bool loaded) {
        if (loaded) {
            loadMapInformation(map, kRouteWindow);
            displayValuesOnMap();
            return;
        }
        // The remembered map is gone: say so and let another be chosen.
        mapWindows_->showMapMessage(std::string(kProblemLoadingMapInformation) + ": " +
                                    map.string());
        mapWindows_->openChooser(folder, kRouteWindow);
    });
}

void MapActions::openAMapClick() {
    if (mapWindows_ != nullptr)
        mapWindows_->openChooser(mapFolderOnThisSystem(settings_.mapDir), kRouteWindow);
}

void MapActions::loadMapInformation(const std::filesystem::path& path, const std::string& window) {
    const auto information = readCalibrationFile(path);
    // Nothing is shown if the calibration cannot be read, the target is not the route window, or
    // there are no map windows.
    if (!information || window != kRouteWindow || mapWindows_ == nullptr)
        return;
    if (MapDisplay* map = mapWindows_->mapDisplay())
        map->showMapInformation(*information);
}

void MapActions::displayValuesOnMap() {
    MapDisplay* map = mapWindows_ == nullptr ? nullptr : mapWindows_->mapDisplay();
    if (map == nullptr)
        return;
    // The map is repainted first. Then each station's ten-minute count is printed at its latitude
    // and longitude, in the colour button's colour.
    map->repaint();
    const Rgb colour = stations_.getColour();
    for (const MonitorStation& station : stations_.stations()) {
        map->printText(station.latitude, station.longitude,
                       std::to_string(station.tenMinutePackets), colour);
    }
}

void MapActions::openChosenMap(const std::filesystem::path& path, const MapInformation& information,
                               std::function<void(bool loaded)> done) {
    if (mapWindows_ == nullptr) {
        // done is still called, here with false.
        done(false);
        return;
    }
    mapWindows_->showMapWindow(path, [this, path, information, done](bool loaded) {
        if (loaded) {
            // The file is changed through the editor with the key given with its '=', and
            // settings_ is set as well.
            editor_.changeConfig("LAST_ROUTE_MAP=", path.string(), false);
            setLAST_ROUTE_MAP(settings_, path.string());
            if (MapDisplay* map = mapWindows_->mapDisplay())
                map->showChosenMap(information);
            displayValuesOnMap();
        }
        done(loaded);
    });
}

}  // namespace bremora
