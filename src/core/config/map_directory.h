#pragma once
// The map directory (MAPS_DIR): the folder of the map images and their calibration
// files, as UI-View32 names it (a Windows path inside the Wine prefix) or as a folder of
// this system.
#include <filesystem>
#include <string>
#include <string_view>

namespace bremora {

inline constexpr std::string_view kTrailingSlashRemoved =
    "Trailing Slash Removed From MapDirectory";
inline constexpr std::string_view kNoMapsFound = "No Maps Found In The Specified MapDirectory";

struct MapDirectoryLeft {
    std::string text;     // what the field holds afterwards
    std::string status;   // for the main window's status line; "" for none
    std::string message;  // for a message box; "" for none
};

// The "Map Directory" field left: a text of two characters or more loses a trailing "\"
// (or "/"), and a folder without any calibration file gets a message.
MapDirectoryLeft mapDirectoryLostFocus(std::string_view text);

// The folder that a map directory text names: "C:\..." and other drive paths inside the
// Wine prefix, anything else as a path of this system.
std::filesystem::path mapDirectoryFolder(std::string_view mapDir);

// Whether the folder holds a calibration file ("*.inf", letter case ignored).
bool checkMapDirectory(std::string_view mapDir);

}  // namespace bremora
