/*
 * Handles the Map Directory field and the folder it names. Leaving the field trims one trailing
 * separator, then lists the folder for a regular file ending in ".inf" in any letter case. Drive
 * paths are first turned into paths inside the Wine prefix.
 */
#include "core/config/map_directory.h"

#include "core/util/text.h"
#include "core/util/wine_registry.h"

namespace bremora {

namespace fs = std::filesystem;

MapDirectoryLeft mapDirectoryLostFocus(std::string_view text) {
    MapDirectoryLeft left{std::string(text), {}, {}};
    // Texts of zero or one character come back untouched, with no status, no message and no folder
    // check, so a lone "\" stays as it is.
    if (text.size() < 2)
        return left;
    if (left.text.back() == '\\' || left.text.back() == '/') {
        left.text.pop_back();
        left.status = kTrailingSlashRemoved;
    }
    if (!checkMapDirectory(left.text))
        left.message = kNoMapsFound;
    return left;
}

fs::path mapDirectoryFolder(std::string_view mapDir) {
    const bool drivePath = mapDir.size() >= 2 && mapDir[1] == ':';
    if (drivePath) {
        // Without a Wine prefix, a drive path falls through to being read as a plain path of this
        // system.
        if (const fs::path prefix = winePrefix(); !prefix.empty())
            return windowsPathToPrefix(mapDir, prefix);
    }
    return fs::path(std::string(mapDir));
}

bool checkMapDirectory(std::string_view mapDir) {
    std::error_code ec;
    // Stepped with an error code: a missing or unreadable folder simply holds no maps.
    for (fs::directory_iterator entry(mapDirectoryFolder(mapDir), ec);
         !ec && entry != fs::directory_iterator(); entry.increment(ec)) {
        if (toUpperAscii(entry->path().filename().string()).ends_with(".INF") &&
            entry->is_regular_file(ec)) {
            return true;
        }
    }
    return false;
}

}  // namespace bremora
