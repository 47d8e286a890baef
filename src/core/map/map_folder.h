#pragma once
// The map folder and the map images in it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bremora {

// The folder that MAPS_DIR names, on this system. A Windows path with a drive letter
// ("C:\Program Files\Peak Systems\UI-View32\MAPS") lies inside the Wine prefix when
// UI-View32 is installed there (`uiView32Folder` not empty), mapped as UI-View32's own
// folder is, with each folder name matched ignoring letter case as Windows does; when the
// default MAPS_DIR names no folder there, UI-View32's own MAPS folder is meant. Without
// that prefix a text that looks like a Windows path has its "\" taken as "/"; any other
// text is the folder as written.
std::filesystem::path resolveMapFolder(std::string_view mapsDir, std::string_view uiView32Folder,
                                       const std::filesystem::path& winePrefix);

// The same for this machine: the prefix in $WINEPREFIX (by default $HOME/.wine) and the
// UI-View32 folder of its registry.
std::filesystem::path mapFolderOnThisSystem(std::string_view mapsDir);

// A remembered map's path as written in the settings, on this system (see above).
std::filesystem::path mapPathOnThisSystem(std::string_view storedPath);

// MAPS_DIR when the settings file names none: UI-View32's map folder when UI-View32 is
// installed (`uiView32Folder` not empty), else the example maps that come with the
// program, installed beside it (<prefix>/share/bremora/maps for <prefix>/bin) or in the
// source tree it was built in (share/maps beside the build folder).
std::string defaultMapsDir(std::string_view uiView32Folder,
                           const std::filesystem::path& executableFolder);
// The same for this machine's Wine prefix.
std::string defaultMapsDirOnThisSystem(const std::filesystem::path& executableFolder);

// The names of the ordinary files of `folder` that end in ".bmp", ".jpg" or ".gif" in any
// letter case, in alphabetical order with letter case ignored. Empty when the folder
// cannot be listed.
std::vector<std::string> listMapFiles(const std::filesystem::path& folder);

}  // namespace bremora
