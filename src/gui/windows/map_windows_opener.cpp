/*
 * Opens the map window and the map chooser for the map actions, and registers itself with
 * `actions_` for exactly as long as it exists. The map window is made on its first showMapWindow,
 * owned through a unique_ptr without a parent, and kept after that. The chooser is made anew at
 * every request and tracked with a QPointer, which becomes null once Qt deletes the chooser. The
 * map window is shown, raised and activated only after an image has loaded.
 */
#include "gui/windows/map_windows_opener.h"

#include "gui/windows/message_box.h"

namespace bremora::gui {

MapWindowsOpener::MapWindowsOpener(QWidget& mainWindow, MapActions& actions,
                                   const MonitorStations& stations)
    : mainWindow_(mainWindow), actions_(actions), stations_(stations) {
    actions_.setMapWindows(this);
}

MapWindowsOpener::~MapWindowsOpener() {
    // Clearing the registration keeps `actions_` from calling this object once it is gone.
    actions_.setMapWindows(nullptr);
    // The chooser is a window of its own, not a child whose names would mix with the
    // main window's.
    delete mapChooser_.data();
}

void MapWindowsOpener::closeMapWindows() {
    if (mapChooser_)
        mapChooser_->close();
    if (mapWindow_ && mapWindow_->isVisible())
        mapWindow_->close();
}

void MapWindowsOpener::showMapWindow(const std::filesystem::path& imagePath,
                                     std::function<void(bool loaded)> done) {
    if (!mapWindow_) {
        // The hooks capture `this`. That is sound because this object owns the window they live
        // in.
        mapWindow_ = std::make_unique<MapWindow>(MapWindow::Hooks{
            [this] { return stations_.getColour(); }, [this] { return mainWindow_.isMinimized(); },
            [this] { actions_.openAMapClick(); }});
    }
    mapWindow_->loadImage(imagePath.string(), [this, done = std::move(done)](bool loaded) {
        if (loaded) {
            // The window is maximised only when it is hidden, and it comes forward after every
            // load that succeeds. After a failed load the window stays as it was.
            if (!mapWindow_->isVisible())
                mapWindow_->showMaximized();
            mapWindow_->raise();
            mapWindow_->activateWindow();
        }
        done(loaded);
    });
}

MapDisplay* MapWindowsOpener::mapDisplay() {
    // When the map window was never made or is closed, this returns null, so no drawing is sent to
    // it.
    return mapWindow_ && mapWindow_->isVisible() ? &mapWindow_->display() : nullptr;
}

void MapWindowsOpener::openChooser(const std::filesystem::path& folder, const std::string& window) {
    // Shown anew at every request: the old one goes once its events are done.
    if (mapChooser_) {
        mapChooser_->close();
        mapChooser_->deleteLater();
    }
    mapChooser_ = new MapChooserWindow(
        nullptr, [this](const std::filesystem::path& path, const MapInformation& information,
                        std::function<void(bool loaded)> done) {
            actions_.openChosenMap(path, information, std::move(done));
        });
    // Closing the chooser deletes it, and `mapChooser_` then becomes null.
    mapChooser_->setAttribute(Qt::WA_DeleteOnClose);
    mapChooser_->setWhichWindow(window);
    mapChooser_->setPathToFile(folder);
    mapChooser_->searchDirs();
    mapChooser_->show();
}

void MapWindowsOpener::showMapMessage(const std::string& text) {
    openMessageBox(&mainWindow_, text, QStringLiteral("Map Display"));
}

}  // namespace bremora::gui
