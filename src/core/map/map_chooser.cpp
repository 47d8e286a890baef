/*
 * Lists the map images of the chosen folder and, on each click, remembers the entry and its
 * calibration, so that a later double-click can be accepted or refused.
 */
#include "core/map/map_chooser.h"

#include "core/map/map_folder.h"

namespace bremora {

std::vector<std::string> MapChooser::searchDirs() const {
    return listMapFiles(folder_);
}

std::string MapChooser::showMapInformation(const std::string& name, bool previewLoaded) {
    name_ = name;
    // This is cleared before any failure, so a double-click after an unreadable entry is refused;
    // information_ keeps the last readable entry, while name_ and chosenPath follow the click.
    readable_ = false;
    if (!previewLoaded)
        return kProblemLoadingMapInformation;
    const auto information = readCalibrationFile(folder_ / name);
    if (!information)
        return kProblemLoadingMapInformation;
    information_ = *information;
    readable_ = true;
    return mapInformationLine(information_);
}

MapChooser::DoubleClick MapChooser::doubleClick() const {
    if (!readable_)
        return DoubleClick::Refused;
    return window_ == kRouteWindow ? DoubleClick::OpenInMapWindow : DoubleClick::CloseOnly;
}

std::string noMapsHint(const std::filesystem::path& folder) {
    return "No maps in " + folder.string() + ": choose the Map Directory in Setup (Browse...)";
}

}  // namespace bremora
