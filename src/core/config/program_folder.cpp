#include "core/config/program_folder.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace bremora {

namespace fs = std::filesystem;

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Only trying tells: permission bits do not say whether this user may write, nor whether
// the file system is mounted read-only.
bool canWriteInto(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return false;
    const fs::path trial = folder / ".bremora-write-check";
    const bool leftOver = fs::exists(trial, ec);
    bool written = false;
    {
        // Appending leaves a left-over trial file as it is.
        std::ofstream out(trial, std::ios::binary | std::ios::app);
        written = static_cast<bool>(out);
    }
    if (!leftOver)
        fs::remove(trial, ec);
    return written;
}

// An installed program has its menu entry beside it under the same prefix
// (<prefix>/bin/bremora, <prefix>/share/applications/bremora.desktop). Its bin folder is
// no place for the user's files even where it is writable, as it is for root.
bool isInstalled(const fs::path& executableFolder) {
    std::error_code ec;
    return fs::is_regular_file(
        executableFolder / ".." / "share" / "applications" / "bremora.desktop", ec);
}

fs::path created(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

}  // namespace

fs::path resolveProgramFolder(const fs::path& executableFolder) {
    if (const std::string home = environment("BREMORA_HOME"); !home.empty()) {
        return created(home);
    }
    if (!isInstalled(executableFolder) && canWriteInto(executableFolder))
        return executableFolder;
    if (const std::string config = environment("XDG_CONFIG_HOME"); !config.empty()) {
        return created(fs::path(config) / "bremora");
    }
    if (const std::string home = environment("HOME"); !home.empty()) {
        return created(fs::path(home) / ".config" / "bremora");
    }
    return executableFolder;
}

}  // namespace bremora
