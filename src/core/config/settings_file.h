#pragma once
// "bremora.ini" in the program folder: the default file of the first start, the reader,
// and changeConfig, through which every change of a setting is saved. Each operation
// returns "" on success or a one-line message for the status line; none throws, and a
// failed one leaves Settings as they were.
#include <filesystem>
#include <string>
#include <vector>

#include "core/config/password_scramble.h"
#include "core/config/setting_change.h"
#include "core/config/settings.h"

namespace bremora {

class SettingsFile {
  public:
    SettingsFile(std::filesystem::path programFolder, const PasswordScramble& scramble);

    const std::filesystem::path& programFolder() const;

    // Whether the folder holds "bremora.ini", letter case ignored.
    bool settingsFileExists() const;

    // Creates or replaces the file with the single line "CALLSIGN=NOCALL-10".
    std::string writeDefaultSettings();

    // What a file without MAPS_DIR means on this system (see defaultMapsDir); UI-View32's
    // usual folder unless set.
    void setMapsDirDefault(std::string folder) { mapsDirDefault_ = std::move(folder); }

    // Defaults first, then every setting the file names.
    std::string readSettings(Settings& settings) const;

    // Rewrites the file with `key` followed by `value` on every item that contains `key`
    // (appended when none does), then re-reads all settings. Commas of `value` are stored
    // as "|"; `upCase` stores it in capitals.
    std::string changeConfig(const std::string& key, const std::string& value, bool upCase,
                             Settings& settings);

    // The changes in order, leaving exactly the bytes that as many changeConfig calls
    // would, but replacing the file once: a failure or a crash half-way loses none of them.
    std::string changeConfigs(const std::vector<SettingChange>& changes, Settings& settings);

  private:
    // The existing file in whatever letter case it has, else "bremora.ini".
    std::filesystem::path settingsFilePath() const;

    std::filesystem::path programFolder_;
    const PasswordScramble& scramble_;
    std::string mapsDirDefault_{kUiView32MapsDir};
};

// The map chooser's choice, held in memory after it was saved.
void setLAST_ROUTE_MAP(Settings& settings, const std::string& newMap);

// A click on "&Auto Beacon On": flips the check mark and saves it as TX_BEACON.
std::string clickAutoBeacon(SettingsFile& file, Settings& settings);

}  // namespace bremora
