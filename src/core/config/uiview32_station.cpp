/*
 * Reads the station's callsign, latitude and longitude from UI-View32's settings file.
 * uiView32Setup asks findUIView32 for the program folder, locates "uiview32.ini" there whatever
 * its letter case, and passes it to loadUIView32Params. That reads the bytes and hands them to
 * readUiView32Station, which walks the text line by line and copies the three keys only while
 * inside the "[STATION]" section.
 */
#include "core/config/uiview32_station.h"

#include "core/util/file_access.h"
#include "core/util/text.h"
#include "core/util/wine_registry.h"

namespace bremora {

namespace {

constexpr std::string_view kSettingsFileName = "uiview32.ini";

// A key found anywhere in the line; the value is the line less the key's length.
void takeValue(std::string_view line, std::string_view key, std::string& value) {
    // The value is cut by length from the line's start, so "CALLSIGN=N0CALL" gives "N0CALL".
    if (contains(line, key))
        value = std::string(line.substr(key.size()));
}

}  // namespace

UiView32Station readUiView32Station(std::string_view iniText) {
    UiView32Station station;
    bool inStation = false;
    while (!iniText.empty()) {
        const auto end = iniText.find_first_of("\r\n");
        // "|" becomes "," before any key is searched, so the stored values come back with commas.
        const std::string line = replaceAll(iniText.substr(0, end), "|", ",");
        if (end == std::string_view::npos) {
            iniText = {};
        } else {
            // A CR LF pair is taken as one line end: for "A\r\nB", end is 1 and three characters
            // go, leaving "B".
            const bool crlf =
                iniText[end] == '\r' && end + 1 < iniText.size() && iniText[end + 1] == '\n';
            iniText.remove_prefix(end + (crlf ? 2 : 1));
        }
        // Any line starting with "[" opens a new section, and only "[STATION]", blanks trimmed,
        // lets keys through. Keys before the first section are ignored.
        if (line.size() > 1 && line.front() == '[')
            inStation = trimBlanksView(line) == "[STATION]";
        if (!inStation)
            continue;
        takeValue(line, "CALLSIGN=", station.callsign);
        takeValue(line, "LATITUDE=", station.lat);
        takeValue(line, "LONGITUDE=", station.lon);
    }
    return station;
}

std::string findUIView32() {
    return readUiView32ProgramFolder();
}

std::string loadUIView32Params(const std::filesystem::path& filename, std::string& callsign,
                               std::string& lat, std::string& lon) {
    std::string text;
    // A non-empty result from readFileBytes is a failure, and then the three outputs keep their
    // old values.
    if (!readFileBytes(filename, text).empty())
        return "Unable to read the UI-View32 settings file " + filename.string();
    UiView32Station station = readUiView32Station(text);
    callsign = std::move(station.callsign);
    lat = std::move(station.lat);
    lon = std::move(station.lon);
    return {};
}

UiView32SetupResult uiView32Setup() {
    UiView32SetupResult result;
    const std::string folder = findUIView32();
    if (folder.empty()) {
        result.message = kUiView32NotFound;
        return result;
    }
    // Named as Windows did, whatever the letter case of the file on this system.
    const std::filesystem::path file = findFileIgnoringCase(folder, kSettingsFileName)
                                           .value_or(folder + std::string(kSettingsFileName));
    result.message =
        loadUIView32Params(file, result.station.callsign, result.station.lat, result.station.lon);
    return result;
}

}  // namespace bremora
