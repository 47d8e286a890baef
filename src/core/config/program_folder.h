#pragma once
// The program folder: where "bremora.ini", the reports and every other file of the
// program live.
#include <filesystem>

namespace bremora {

// BREMORA_HOME when set (created when missing); else the executable's folder when files
// can be written there and the program is not installed (no
// <folder>/../share/applications/bremora.desktop); else $XDG_CONFIG_HOME/bremora, by default $HOME/.config/bremora,
// created on first use. Never throws; a folder that cannot be created is still returned
// and the file operations report it.
std::filesystem::path resolveProgramFolder(const std::filesystem::path& executableFolder);

}  // namespace bremora
