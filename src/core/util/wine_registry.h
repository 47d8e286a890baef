#pragma once
// UI-View32 runs under Wine, which keeps the per-user registry of a prefix in the text
// file "user.reg". This reads the one value the program needs from it: UI-View32's
// program folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace bremora {

// Where UI-View32 keeps its settings (Visual Basic's per-user store: application
// "Peak Systems", section "UI-View32"), relative to the user's hive.
inline constexpr std::string_view kUiView32SettingsKey =
    "Software\\VB and VBA Program Settings\\Peak Systems\\UI-View32";

// The string value `valueName` ("" for the default value) of the key `keyPath` in the
// text of a "user.reg", unescaped. Key and value names match with letter case ignored, as
// in the registry. "" when the key or the value is missing or the value is no string.
std::string findRegistryString(std::string_view userRegText, std::string_view keyPath,
                               std::string_view valueName);

// A Windows path as a folder of the Linux file system inside the prefix: "C:" is
// "<prefix>/drive_c", any other drive letter "<prefix>/dosdevices/<letter>:", backslashes
// become "/", and the result ends with "/". "" for a path without a drive letter.
std::string windowsPathToPrefix(std::string_view windowsPath, const std::filesystem::path& prefix);

// The Wine prefix: $WINEPREFIX, by default $HOME/.wine; empty when neither is set.
std::filesystem::path winePrefix();

// UI-View32's program folder, ending with "/", from the prefix in $WINEPREFIX (by default
// $HOME/.wine); "" when there is no prefix, no "user.reg" or no such value.
std::string readUiView32ProgramFolder();

}  // namespace bremora
