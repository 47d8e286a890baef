/*
 * Writes UI-View32's add-on registration once, unless a file of that name in any letter case is
 * already there, and removes the file again when writing it fails.
 */
#include "core/config/addon_registration.h"

#include <fstream>

#include "core/util/file_access.h"

namespace bremora {

namespace fs = std::filesystem;

std::string registerAddOn(const std::string& uiView32Folder, const fs::path& programFolder) {
    if (uiView32Folder.empty())
        return {};
    const fs::path file = uiView32Folder + "BREMORA.XTR";
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (findFileIgnoringCase(folder, file.filename().string()))
        return {};

    // Four CR LF lines, written in binary so they reach the file unchanged: the name, the quoted
    // program path, and True twice.
    const std::string text =
        "Bremora\r\n\"" + (programFolder / "BREMORA.EXE").string() + "\"\r\nTrue\r\nTrue\r\n";
    std::ofstream out(file, std::ios::binary);
    if (!out)
        return "Cannot write " + file.string();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (out.fail()) {
        // A half-written registration would never be replaced, so none is better.
        std::error_code ec;
        fs::remove(file, ec);
        return "Cannot write " + file.string();
    }
    return {};
}

}  // namespace bremora
