/*
 * Finds the map folder and the map images on this system. resolveStoredPath maps drive-letter
 * paths into the Wine prefix through windowsPathToPrefix and a case-ignoring walk, and takes "\"
 * as "/" otherwise. resolveMapFolder adds the fallback to UI-View32's own MAPS folder, and the
 * ...OnThisSystem functions supply the registry folder and the prefix. listMapFiles filters a
 * folder's entries by extension and sorts them.
 */
#include "core/map/map_folder.h"

#include <algorithm>
#include <system_error>

#include "core/config/settings.h"
#include "core/util/file_access.h"
#include "core/util/text.h"
#include "core/util/wine_registry.h"

namespace bremora {

namespace fs = std::filesystem;

namespace {

// Either letter case counts before the colon: "c:" and "C:" both do.
bool hasDriveLetter(std::string_view text) {
    return text.size() >= 2 && text[1] == ':' &&
           isUpperLetter(toUpperAscii(text.substr(0, 1)).front());
}

bool looksLikeWindowsPath(std::string_view text) {
    return hasDriveLetter(text) || contains(text, "\\");
}

// Each part of `relative` below `base`, spelt as it is on disk where only the letter case
// differs.
fs::path matchIgnoringCase(const fs::path& base, const fs::path& relative) {
    // A part with no match on disk is kept as given, and the next parts are looked for under it;
    // empty parts, as from a trailing separator, are skipped.
    fs::path out = base;
    for (const fs::path& part : relative) {
        if (part.empty())
            continue;
        out = findFileIgnoringCase(out, part.string()).value_or(out / part);
    }
    return out;
}

std::string lowerCaseKey(const std::string& name) {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), [](char c) {
        // ASCII only: other bytes, such as those of UTF-8 letters, are left as they are.
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return key;
}

bool isMapImageName(const std::string& name) {
    const std::string lower = lowerCaseKey(name);
    for (std::string_view extension : {".bmp", ".jpg", ".gif"}) {
        // The name must be longer than the extension, so ".gif" alone is no map.
        if (lower.size() > extension.size() &&
            std::string_view(lower).substr(lower.size() - extension.size()) == extension)
            return true;
    }
    return false;
}

fs::path resolveStoredPath(std::string_view text, std::string_view uiView32Folder,
                           const fs::path& winePrefix) {
    if (hasDriveLetter(text) && !uiView32Folder.empty() && !winePrefix.empty()) {
        const fs::path drive = windowsPathToPrefix(text.substr(0, 2), winePrefix);
        const std::string rest = replaceAll(text.substr(2), "\\", "/");
        return matchIgnoringCase(drive, fs::path(rest).relative_path());
    }
    if (looksLikeWindowsPath(text))
        return fs::path(replaceAll(text, "\\", "/"));
    return fs::path(text);
}

}  // namespace

fs::path resolveMapFolder(std::string_view mapsDir, std::string_view uiView32Folder,
                          const fs::path& winePrefix) {
    const fs::path folder = resolveStoredPath(mapsDir, uiView32Folder, winePrefix);
    std::error_code ec;
    // Without UI-View32 the folder is returned even if it does not exist; an error from the check
    // counts as no folder.
    if (uiView32Folder.empty() || fs::is_directory(folder, ec))
        return folder;
    // The default names UI-View32's usual place; wherever it was installed, its own map
    // folder is the one meant.
    if (mapsDir == kUiView32MapsDir) {
        const fs::path own = matchIgnoringCase(fs::path(uiView32Folder), "MAPS");
        if (fs::is_directory(own, ec))
            return own;
    }
    return folder;
}

fs::path mapFolderOnThisSystem(std::string_view mapsDir) {
    return resolveMapFolder(mapsDir, readUiView32ProgramFolder(), winePrefix());
}

fs::path mapPathOnThisSystem(std::string_view storedPath) {
    return resolveStoredPath(storedPath, readUiView32ProgramFolder(), winePrefix());
}

std::string defaultMapsDir(std::string_view uiView32Folder, const fs::path& executableFolder) {
    if (!uiView32Folder.empty())
        return std::string(kUiView32MapsDir);
    std::error_code ec;
    // These are tried in order and the first that exists wins; lexically_normal turns
    // /usr/bin/../share/bremora/maps into /usr/share/bremora/maps. When neither exists, the
    // UI-View32 default is still returned.
    for (const char* relative : {"../share/bremora/maps", "../share/maps"}) {
        const fs::path folder = (executableFolder / relative).lexically_normal();
        if (fs::is_directory(folder, ec))
            return folder.string();
    }
    return std::string(kUiView32MapsDir);
}

std::string defaultMapsDirOnThisSystem(const fs::path& executableFolder) {
    return defaultMapsDir(readUiView32ProgramFolder(), executableFolder);
}

std::vector<std::string> listMapFiles(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error ends the listing, and the names found so far are still returned, sorted.
    for (fs::directory_iterator entry(folder, ec); !ec && entry != fs::directory_iterator();
         entry.increment(ec)) {
        std::error_code typeError;
        // Entries whose type cannot be read are skipped like folders.
        if (!entry->is_regular_file(typeError))
            continue;
        std::string name = entry->path().filename().string();
        if (isMapImageName(name))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = lowerCaseKey(a);
        const std::string lb = lowerCaseKey(b);
        // Names equal but for letter case are ordered by their exact bytes, so "UK.bmp" sorts
        // before "uk.bmp".
        return la != lb ? la < lb : a < b;
    });
    return names;
}

}  // namespace bremora
