/*
 * Reads and rewrites the settings file in the program folder. Every change reads the whole file
 * and rebuilds it item by item with withSettingChanged. It then replaces the file through a
 * temporary file in the same folder and re-reads all settings from the new text, so memory ends up
 * as the file says. Files over 1 MB are neither read nor rewritten.
 */
#include "core/config/settings_file.h"

#include <utility>

#include "core/config/settings_items.h"
#include "core/config/settings_reader.h"
#include "core/util/file_access.h"
#include "core/util/text.h"

namespace bremora {

namespace {

constexpr std::string_view kSettingsFileName = "bremora.ini";
constexpr std::string_view kTemporaryFileName = "bremora.tmp";
constexpr std::string_view kLineEnd = "\r\n";

// The file text after one changeConfig: every item becomes a line of its own; lines that
// name no key survive unchanged.
std::string withSettingChanged(std::string_view oldText, const SettingChange& change) {
    // Commas are stored as "|" before capitals are applied, so that the value cannot split into
    // two items on the next read.
    std::string stored = replaceAll(change.value, ",", "|");
    if (change.upCase)
        stored = toUpperAscii(stored);
    const std::string newLine = change.key + stored + std::string(kLineEnd);

    std::string newText;
    newText.reserve(oldText.size() + newLine.size());
    bool found = false;
    for (const std::string& item : splitSettingsItems(oldText)) {
        // A key matches anywhere in the item, and every matching item is replaced, so duplicates
        // of a key all become the same new line. Other items, including both halves of a
        // hand-written line with a comma, are written back each on a line of its own ending in CR
        // LF.
        if (contains(item, change.key)) {
            newText += newLine;
            found = true;
        } else {
            newText += item;
            newText += kLineEnd;
        }
    }
    if (!found)
        newText += newLine;
    return newText;
}

// No settings file a user writes comes near it; reading a larger one would hold up the
// window for seconds at every start and every save.
constexpr std::uintmax_t kSettingsFileLimit = 1024 * 1024;

bool tooLarge(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // A size that cannot be found, as for a missing file, does not count as too large; the read
    // that follows reports the file instead.
    return !ec && size > kSettingsFileLimit;
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path programFolder, const PasswordScramble& scramble)
    : programFolder_(std::move(programFolder)), scramble_(scramble) {}

const std::filesystem::path& SettingsFile::programFolder() const {
    return programFolder_;
}

bool SettingsFile::settingsFileExists() const {
    return findFileIgnoringCase(programFolder_, kSettingsFileName).has_value();
}

std::filesystem::path SettingsFile::settingsFilePath() const {
    return findFileIgnoringCase(programFolder_, kSettingsFileName)
        .value_or(programFolder_ / kSettingsFileName);
}

std::string SettingsFile::writeDefaultSettings() {
    return replaceFilePrivately(settingsFilePath(), programFolder_ / kTemporaryFileName,
                                "CALLSIGN=NOCALL-10\r\n");
}

std::string SettingsFile::readSettings(Settings& settings) const {
    const std::filesystem::path file = settingsFilePath();
    if (tooLarge(file)) {
        return file.filename().string() +
               " is larger than 1 MB and was not read; the program runs on its defaults";
    }
    std::string text;
    if (std::string failure = readFileBytes(file, text); !failure.empty()) {
        return failure;
    }
    // settings is only assigned after the bytes were read; a failure before that point leaves it
    // as it was.
    Settings read = settings;
    readSettingsText(text, read, scramble_, mapsDirDefault_);
    settings = std::move(read);
    return {};
}

std::string SettingsFile::changeConfig(const std::string& key, const std::string& value,
                                       bool upCase, Settings& settings) {
    return changeConfigs({{key, value, upCase}}, settings);
}

std::string SettingsFile::changeConfigs(const std::vector<SettingChange>& changes,
                                        Settings& settings) {
    const std::filesystem::path file = settingsFilePath();
    if (tooLarge(file))
        return file.filename().string() + " is larger than 1 MB and is not rewritten";
    std::string newText;
    if (std::string failure = readFileBytes(file, newText); !failure.empty())
        return failure;
    // Each change works on the text the previous one produced, so a later change of the same key
    // wins.
    for (const SettingChange& change : changes)
        newText = withSettingChanged(newText, change);

    if (std::string failure =
            replaceFilePrivately(file, programFolder_ / kTemporaryFileName, newText);
        !failure.empty()) {
        return failure;
    }
    // The re-read picks up the values as they were stored, such as capitals.
    return readSettings(settings);
}

void setLAST_ROUTE_MAP(Settings& settings, const std::string& newMap) {
    settings.LAST_ROUTE_MAP = newMap;
}

std::string clickAutoBeacon(SettingsFile& file, Settings& settings) {
    // The mark is flipped first; the re-read inside changeConfig then sets it again from the saved
    // TRUE or FALSE.
    const bool wasOn = settings.TX_BEACON;
    settings.TX_BEACON = !wasOn;
    std::string failure = file.changeConfig("TX_BEACON=", wasOn ? "FALSE" : "TRUE", true, settings);
    // Not saved: the mark stays as the file has it.
    if (!failure.empty())
        settings.TX_BEACON = wasOn;
    return failure;
}

}  // namespace bremora
