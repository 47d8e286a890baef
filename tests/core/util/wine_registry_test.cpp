/*
 * Tests findRegistryString, which picks one string value under a named key out of Wine registry
 * text, and windowsPathToPrefix, which maps a Windows path into a prefix folder. It also tests
 * readUiView32ProgramFolder, which gives the program folder inside the prefix named by WINEPREFIX,
 * or by .wine under HOME when WINEPREFIX is unset. The environment tests set those variables
 * through ScopedEnvironment and build prefixes in a TempFolder.
 */
#include "core/util/wine_registry.h"

#include <gtest/gtest.h>

#include "core/config/config_test_support.h"

namespace bremora {
namespace {

using namespace config_testing;

// This prefix sits in the test data folder. Its user.reg holds the UI-View32 key, and its drive_c
// holds the folder that the key names.
const fs::path kFixturePrefix = fs::path(BREMORA_TEST_DATA) / "wine" / "prefix";

struct RegistryCase {
    const char* name;
    std::string text;
    std::string expected;
};

// The key line as it appears in a .reg file, with each backslash doubled. The cases append any
// trailing text and the value lines after it.
const std::string kHeader =
    "[Software\\\\VB and VBA Program Settings\\\\Peak Systems\\\\UI-View32]";

TEST(WineRegistry, FindsTheStringValueOfTheKey) {
    // Key and value names match whatever their letter case. An escape whose code won't fit one
    // byte comes out as '?'. A value that is not a string, is unclosed, sits in another key or a
    // sub-key, or is the default gives empty text.
    const RegistryCase cases[] = {
        {"fixture", readBytes(kFixturePrefix / "user.reg"),
         "C:\\Program Files\\Peak Systems\\UI-View32\\"},
        {"names in other letter case",
         "[software\\\\vb and vba program settings\\\\PEAK SYSTEMS\\\\ui-view32] 1\n"
         "\"program FOLDER\"=\"C:\\\\UIV\\\\\"\n",
         "C:\\UIV\\"},
        {"escapes",
         kHeader + " 1\n\"Program Folder\"=\"D:\\\\Ham \\\"Radio\\\"\\\\Caf\\xe9\\\\\"\n",
         "D:\\Ham \"Radio\"\\Caf\xe9\\"},
        {"four-digit and octal escapes",
         kHeader + "\n\"Program Folder\"=\"\\x00e9\\x263a\\101\\t\"\n", "\xe9?A\t"},
        {"hex escape without digits", kHeader + "\n\"Program Folder\"=\"\\xyz\"\n", "xyz"},
        {"expandable string", kHeader + "\n\"Program Folder\"=str(2):\"C:\\\\UIV\\\\\"\n",
         "C:\\UIV\\"},
        {"CR LF line ends", kHeader + " 1\r\n\"Program Folder\"=\"C:\\\\UIV\\\\\"\r\n",
         "C:\\UIV\\"},
        {"first of several values",
         kHeader + "\n\"Other\"=\"x\"\n\"Program Folder\"=\"C:\\\\A\\\\\"\n", "C:\\A\\"},
        {"not a string", kHeader + "\n\"Program Folder\"=dword:00000001\n", ""},
        {"unclosed string", kHeader + "\n\"Program Folder\"=\"C:\\\\UIV\n", ""},
        {"value in another key",
         "[Software\\\\Other]\n\"Program Folder\"=\"C:\\\\X\\\\\"\n" + kHeader +
             "\n\"Other\"=\"y\"\n",
         ""},
        {"value of a sub-key",
         "[Software\\\\VB and VBA Program Settings\\\\Peak Systems\\\\UI-View32\\\\Sub]\n"
         "\"Program Folder\"=\"C:\\\\X\\\\\"\n",
         ""},
        {"default value is not it", kHeader + "\n@=\"C:\\\\X\\\\\"\n", ""},
        {"empty text", "", ""},
        {"header cut short", "[Software\\\\VB and VBA", ""},
    };
    for (const RegistryCase& c : cases) {
        EXPECT_EQ(findRegistryString(c.text, kUiView32SettingsKey, "Program Folder"), c.expected)
            << c.name;
    }
    // An empty value name selects the default value, written as @, which the lookup by name above
    // never returns.
    EXPECT_EQ(findRegistryString(kHeader + "\n@=\"C:\\\\X\\\\\"\n", kUiView32SettingsKey, ""),
              "C:\\X\\");
}

// Drive C maps to drive_c and any other letter to dosdevices under its lower-case letter and
// colon. Backslashes become slashes and a trailing slash is added. UNC paths, non-letter drives
// and texts without a colon give empty text.
TEST(WineRegistry, MapsWindowsPathsIntoThePrefix) {
    const struct {
        std::string windowsPath;
        std::string expected;
    } cases[] = {
        {"C:\\Program Files\\Peak Systems\\UI-View32\\",
         "/p/drive_c/Program Files/Peak Systems/UI-View32/"},
        {"c:\\UIV", "/p/drive_c/UIV/"},
        {"C:", "/p/drive_c/"},
        {"C:UIV\\", "/p/drive_c/UIV/"},
        {"D:\\Radio\\", "/p/dosdevices/d:/Radio/"},
        {"z:\\home\\ham\\", "/p/dosdevices/z:/home/ham/"},
        {"\\\\server\\share\\", ""},
        {"1:\\x", ""},
        {"C", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windowsPathToPrefix(c.windowsPath, "/p"), c.expected) << c.windowsPath;
    }
}

TEST(WineRegistry, ReadsTheProgramFolderFromThePrefix) {
    // Points WINEPREFIX at the fixture for this test. The result is a path inside the prefix,
    // ending in a slash.
    ScopedEnvironment wine("WINEPREFIX", kFixturePrefix.string());
    const std::string folder = readUiView32ProgramFolder();
    EXPECT_EQ(
        folder,
        (kFixturePrefix / "drive_c" / "Program Files" / "Peak Systems" / "UI-View32").string() +
            "/");
    // The folder must really exist: the fixture's uiview32.ini sits inside it.
    EXPECT_TRUE(fs::is_regular_file(folder + "uiview32.ini"));
}

TEST(WineRegistry, DefaultPrefixIsDotWineInHome) {
    TempFolder home;
    // With WINEPREFIX unset, the prefix is .wine under HOME. So the fixture is copied there and
    // HOME is pointed at the temporary folder.
    fs::copy(kFixturePrefix, home.path() / ".wine", fs::copy_options::recursive);
    ScopedEnvironment noWine("WINEPREFIX", std::nullopt);
    ScopedEnvironment setHome("HOME", home.path().string());
    EXPECT_EQ(readUiView32ProgramFolder(),
              (home.path() / ".wine" / "drive_c" / "Program Files" / "Peak Systems" / "UI-View32")
                      .string() +
                  "/");
}

// The prefixes here are a missing folder, a folder with no user.reg, a registry without the key,
// and a user.reg that is a directory. Each must give empty text rather than fail.
TEST(WineRegistry, NothingKnownGivesEmptyText) {
    TempFolder scratch;
    fs::create_directories(scratch.path() / "other");
    writeBytes(scratch.path() / "other" / "user.reg",
               "WINE REGISTRY Version 2\n[Software\\\\Wine]\n");
    fs::create_directories(scratch.path() / "broken" / "user.reg");
    {
        // With neither variable set there is no prefix at all to look in.
        ScopedEnvironment noWine("WINEPREFIX", std::nullopt);
        ScopedEnvironment noHome("HOME", std::nullopt);
        EXPECT_EQ(readUiView32ProgramFolder(), "");
    }
    for (const fs::path& prefix : {scratch.path() / "missing", scratch.path(),
                                   scratch.path() / "other", scratch.path() / "broken"}) {
        ScopedEnvironment wine("WINEPREFIX", prefix.string());
        EXPECT_EQ(readUiView32ProgramFolder(), "") << prefix;
    }
}

}  // namespace
}  // namespace bremora
