#pragma once
// The station's callsign and position as UI-View32 keeps them in its settings file
// "uiview32.ini", section "[STATION]", for the Setup window's "UI-View32 Setup" button.
#include <filesystem>
#include <string>
#include <string_view>

namespace bremora {

inline constexpr std::string_view kUiView32NotFound =
    "Unable to locate UI-View32 from the windows registry";

struct UiView32Station {
    std::string callsign;
    std::string lat;
    std::string lon;
};

// CALLSIGN=, LATITUDE= and LONGITUDE= of the "[STATION]" section (exact case), found
// anywhere in a line; the last one wins, and one not found stays "". Lines are ended by
// CR, LF or CR LF; "|" reads as ",".
UiView32Station readUiView32Station(std::string_view iniText);

// UI-View32's program folder from the Wine registry, ending with its separator; "" when
// the registry names none.
std::string findUIView32();

// The three values of the file `filename`. "" on success, else a message, and the outputs
// are left as they were.
std::string loadUIView32Params(const std::filesystem::path& filename, std::string& callsign,
                               std::string& lat, std::string& lon);

// "UI-View32 Setup": the station from UI-View32's settings file, or a message (and then
// nothing is to change).
struct UiView32SetupResult {
    std::string message;
    UiView32Station station;
};
UiView32SetupResult uiView32Setup();

}  // namespace bremora
