#pragma once
// The "Open Map" chooser's state and behaviour: the map folder, the target window, the
// map images listed and the map information of the entry last clicked.
#include <filesystem>
#include <string>
#include <vector>

#include "core/map/calibration_file.h"

namespace bremora {

inline constexpr const char* kProblemLoadingMapInformation = "Problem Loading Map Information";
// The target window that sends the chosen map to the map window.
inline constexpr const char* kRouteWindow = "ROUTE";

// The chooser's information line over a folder without a map image.
std::string noMapsHint(const std::filesystem::path& folder);

class MapChooser {
  public:
    enum class DoubleClick {
        Refused,          // the entry could not be read: the chooser stays open
        OpenInMapWindow,  // show the map, then close the chooser
        CloseOnly,        // another target: just close the chooser
    };

    void setPathToFile(const std::filesystem::path& path) { folder_ = path; }
    void setWhichWindow(const std::string& window) { window_ = window; }
    const std::filesystem::path& folder() const { return folder_; }

    // The names of the map images in the folder, sorted.
    std::vector<std::string> searchDirs() const;

    // A click on `name`, whose image did or did not load into the preview: reads its
    // calibration and returns the information line.
    std::string showMapInformation(const std::string& name, bool previewLoaded);

    // What a double-click on the entry last clicked does.
    DoubleClick doubleClick() const;

    const MapInformation& mapInformation() const { return information_; }
    std::filesystem::path chosenPath() const { return folder_ / name_; }

  private:
    std::filesystem::path folder_;
    std::string window_;
    std::string name_;
    MapInformation information_;
    bool readable_ = false;
};

}  // namespace bremora
