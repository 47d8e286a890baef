/*
 * Checks how a station's callsign, latitude and longitude are read from a UI-View32 settings file.
 * readUiView32Station takes the three keys only from the [STATION] section. uiView32Setup finds
 * the file through the Wine registry under WINEPREFIX and returns a message when it cannot.
 * loadUIView32Params leaves its outputs untouched when the load fails.
 */
#include "core/config/uiview32_station.h"

#include <gtest/gtest.h>

#include "core/config/config_test_support.h"

namespace bremora {
namespace {

using namespace config_testing;

// A Wine prefix in the test data whose registry leads to a settings file with a G0ABC-1 station.
const fs::path kFixturePrefix = fs::path(BREMORA_TEST_DATA) / "wine" / "prefix";

void expectStation(const UiView32Station& station, const char* callsign, const char* lat,
                   const char* lon) {
    EXPECT_EQ(station.callsign, callsign);
    EXPECT_EQ(station.lat, lat);
    EXPECT_EQ(station.lon, lon);
}

TEST(UiView32Station, TakesTheThreeKeysOfTheStationSectionOnly) {
    // CALLSIGN before any header, in [MAP], and LATITUDE in [OTHER] are all ignored; only the
    // [STATION] values count.
    expectStation(readUiView32Station("CALLSIGN=BEFORE\r\n"
                                      "[MAP]\r\nCALLSIGN=MAP-1\r\n"
                                      "[STATION]\r\nCALLSIGN=NOCALL-5\r\nLATITUDE=5241.00N\r\n"
                                      "LONGITUDE=00230.00W\r\n"
                                      "[OTHER]\r\nLATITUDE=0000.00S\r\n"),
                  "NOCALL-5", "5241.00N", "00230.00W");
}

TEST(UiView32Station, KeysOnlyInAnotherSectionGiveEmptyTexts) {
    // Headers match exactly and by case, so [Station] and [ STATION] are other sections and
    // nothing is read.
    expectStation(readUiView32Station("[Station]\nCALLSIGN=A\n[ STATION]\nLATITUDE=1\n"
                                      "[OPTIONS]\r\nCALLSIGN=NOCALL-5\r\nLATITUDE=5241.00N\r\n"),
                  "", "", "");
}

TEST(UiView32Station, LineEndsBarsBlanksAndRepeatsAreReadAsUiView32WroteThem) {
    // LF and CR alone end lines too; a header's trailing blanks do not count; "|" is ",";
    // a key anywhere in a line gives the line less the key's length; the last one wins.
    expectStation(readUiView32Station("[STATION]  \nCALLSIGN=FIRST\rCALLSIGN=A|B\r\n"
                                      "MY_LATITUDE=5241.00N\nLONGITUDE=00230.00W"),
                  "A,B", "DE=5241.00N", "00230.00W");
    // Lines of just [ neither hide nor end the station section, so X is still read.
    expectStation(readUiView32Station("[\n[STATION]\nCALLSIGN=X\n["), "X", "", "");
}

TEST(UiView32Station, TheButtonReadsTheFileThatTheRegistryPointsAt) {
    // With WINEPREFIX at the fixture prefix, uiView32Setup finds the registry entry and reads the
    // station from the file it names.
    ScopedEnvironment wine("WINEPREFIX", kFixturePrefix.string());
    const UiView32SetupResult result = uiView32Setup();
    EXPECT_EQ(result.message, "");
    expectStation(result.station, "G0ABC-1", "5241.00N", "00230.00W");
}

TEST(UiView32Station, NoRegistryOrNoReadableFileGivesAMessage) {
    TempFolder prefix;
    {
        // An empty prefix has no user.reg, so no registry entry is found.
        ScopedEnvironment wine("WINEPREFIX", prefix.path().string());
        EXPECT_EQ(uiView32Setup().message, "Unable to locate UI-View32 from the windows registry");
    }
    writeBytes(prefix.path() / "user.reg",
               "WINE REGISTRY Version 2\n"
               "[Software\\\\VB and VBA Program Settings\\\\Peak Systems\\\\UI-View32] 1\n"
               "\"Program Folder\"=\"C:\\\\UIVIEW\\\\\"\n");
    ScopedEnvironment wine("WINEPREFIX", prefix.path().string());
    const UiView32SetupResult missing = uiView32Setup();
    EXPECT_NE(missing.message.find("Unable to read the UI-View32 settings file"),
              std::string::npos);
    expectStation(missing.station, "", "", "");

    // The file in capitals, as Windows may have left it, is the same file.
    fs::create_directories(prefix.path() / "drive_c" / "UIVIEW");
    // drive_c is the prefix's C: drive, so this is the folder the registry names.
    writeBytes(prefix.path() / "drive_c" / "UIVIEW" / "UIVIEW32.INI",
               "[STATION]\r\nCALLSIGN=K1\r\n");
    const UiView32SetupResult found = uiView32Setup();
    EXPECT_EQ(found.message, "");
    expectStation(found.station, "K1", "", "");
}

TEST(UiView32Station, AFailedLoadLeavesTheOutputsAlone) {
    std::string callsign = "keep", lat = "keep", lon = "keep";
    // A missing file must give a message while all three outputs keep their old texts.
    EXPECT_NE(loadUIView32Params("/nonexistent/uiview32.ini", callsign, lat, lon), "");
    EXPECT_EQ(callsign + lat + lon, "keepkeepkeep");
}

}  // namespace
}  // namespace bremora
