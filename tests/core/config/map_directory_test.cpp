/*
 * These tests cover how a typed map folder is checked when its text box loses focus. A trailing
 * slash or backslash is removed and a status line is given, and a folder holding no .inf
 * calibration file gets a message. The fixture points WINEPREFIX at a scratch folder, so a C: path
 * resolves under its drive_c folder.
 */
#include "core/config/map_directory.h"

#include <gtest/gtest.h>

#include "core/config/config_test_support.h"

namespace bremora {
namespace {

using namespace config_testing;

class MapDirectoryTest : public ::testing::Test {
  protected:
    TempFolder prefix;
    // Declared after prefix, this is destroyed first, so the variable is restored before the
    // folder is removed.
    ScopedEnvironment wine{"WINEPREFIX", prefix.path().string()};
};

TEST_F(MapDirectoryTest, ATrailingBackslashGoesWithAStatusMessage) {
    fs::create_directories(prefix.path() / "drive_c" / "Maps");
    writeBytes(prefix.path() / "drive_c" / "Maps" / "UK.INF", "");
    const MapDirectoryLeft left = mapDirectoryLostFocus("C:\\Maps\\");
    EXPECT_EQ(left.text, "C:\\Maps");
    EXPECT_EQ(left.status, "Trailing Slash Removed From MapDirectory");
    EXPECT_EQ(left.message, "");
}

TEST_F(MapDirectoryTest, AFolderWithoutCalibrationFilesGetsTheMessage) {
    // sub.inf is a folder and uk.bmp has another extension, so neither counts as a calibration
    // file.
    fs::create_directories(prefix.path() / "drive_c" / "Maps" / "sub.inf");
    writeBytes(prefix.path() / "drive_c" / "Maps" / "uk.bmp", "");
    const MapDirectoryLeft left = mapDirectoryLostFocus("C:\\Maps");
    EXPECT_EQ(left.text, "C:\\Maps");
    EXPECT_EQ(left.status, "");
    EXPECT_EQ(left.message, "No Maps Found In The Specified MapDirectory");
    EXPECT_EQ(mapDirectoryLostFocus("C:\\Nowhere").message, left.message);
}

TEST_F(MapDirectoryTest, AOneCharacterTextIsLeftAsTypedAndNotTested) {
    for (const char* text : {"\\", "/", "", "C"}) {
        const MapDirectoryLeft left = mapDirectoryLostFocus(text);
        EXPECT_EQ(left.text, text);
        EXPECT_EQ(left.status, "");
        EXPECT_EQ(left.message, "");
    }
}

TEST_F(MapDirectoryTest, CalibrationFilesAreFoundInAnyLetterCaseOnEitherKindOfPath) {
    TempFolder maps;
    writeBytes(maps.path() / "world.Inf", "");
    EXPECT_TRUE(checkMapDirectory(maps.path().string()));
    const MapDirectoryLeft left = mapDirectoryLostFocus(maps.path().string() + "/");
    EXPECT_EQ(left.text, maps.path().string());
    EXPECT_EQ(left.status, "Trailing Slash Removed From MapDirectory");
    EXPECT_EQ(left.message, "");

    fs::create_directories(prefix.path() / "drive_c" / "Program Files" / "MAPS");
    writeBytes(prefix.path() / "drive_c" / "Program Files" / "MAPS" / "a.inf", "");
    EXPECT_EQ(mapDirectoryFolder("c:\\Program Files\\MAPS"),
              fs::path(prefix.path() / "drive_c" / "Program Files" / "MAPS" / ""));
    EXPECT_TRUE(checkMapDirectory("C:\\Program Files\\MAPS"));
}

}  // namespace
}  // namespace bremora
