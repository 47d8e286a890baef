#pragma once
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/app/map_actions.h"
#include "core/map/map_windows.h"
#include "core/network/monitor_stations.h"
#include "gui/windows/map_chooser_window.h"
#include "gui/windows/map_window.h"

namespace bremora::gui {

// The map window and the "Open Map" chooser as the map commands open them: both are
// windows of their own, made on first use (the chooser anew at every request).
class MapWindowsOpener : public MapWindows {
  public:
    // `mainWindow` is asked whether it is minimised and parents the message boxes.
    MapWindowsOpener(QWidget& mainWindow, MapActions& actions, const MonitorStations& stations);
    ~MapWindowsOpener() override;
    MapWindowsOpener(const MapWindowsOpener&) = delete;
    MapWindowsOpener& operator=(const MapWindowsOpener&) = delete;

    // Where they exist.
    MapWindow* mapWindow() const { return mapWindow_.get(); }
    MapChooserWindow* mapChooser() const { return mapChooser_; }

    void closeMapWindows() override;
    void showMapWindow(const std::filesystem::path& imagePath,
                       std::function<void(bool loaded)> done) override;
    MapDisplay* mapDisplay() override;
    void openChooser(const std::filesystem::path& folder, const std::string& window) override;
    void showMapMessage(const std::string& text) override;

  private:
    QWidget& mainWindow_;
    MapActions& actions_;
    const MonitorStations& stations_;
    std::unique_ptr<MapWindow> mapWindow_;
    QPointer<MapChooserWindow> mapChooser_;
};

}  // namespace bremora::gui
