/*
 * Tests how a configured map folder becomes a real path, how map images are listed, and which
 * folder is the default. resolveMapFolder places drive-letter paths under a prefix's drive_c or
 * dosdevices tree when a program folder is given, and otherwise only turns backslashes into
 * slashes. listMapFiles filters by extension and sorts. defaultMapsDir chooses between an
 * installed share folder, the program's usual folder and the source tree's example maps.
 */
#include "core/map/map_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/program_folder_test.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;

// touch creates the parent folders first, so nested names work.
class MapFolder : public ::testing::Test {
  protected:
    void SetUp() override { folder = testing::freshTestFolder(); }
    void TearDown() override { fs::remove_all(folder); }
    void touch(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
    fs::path folder;
};

// MAPS resolves to the existing Maps, so case is matched against the disk. Drive C goes under
// drive_c, and other drives go under dosdevices with the letter kept.
TEST_F(MapFolder, WindowsPathLiesInTheWinePrefixWhenUiView32IsThere) {
    const fs::path prefix = folder / "wine";
    fs::create_directories(prefix / "drive_c" / "Program Files" / "Peak Systems" / "UI-View32" /
                           "Maps");
    const std::string uiView32 =
        (prefix / "drive_c/Program Files/Peak Systems/UI-View32/").string();
    EXPECT_EQ(
        resolveMapFolder("C:\\Program Files\\Peak Systems\\UI-View32\\MAPS", uiView32, prefix),
        prefix / "drive_c" / "Program Files" / "Peak Systems" / "UI-View32" / "Maps");
    EXPECT_EQ(resolveMapFolder("d:\\charts", uiView32, prefix),
              prefix / "dosdevices" / "d:" / "charts");
}

// When the usual default path is missing, the maps folder beside the given program folder is used.
// A user's own path like C:\mine is translated even though it does not exist.
TEST_F(MapFolder, TheDefaultFindsUiView32sOwnMapsWhereverItWasInstalled) {
    const fs::path prefix = folder / "wine";
    fs::create_directories(prefix / "drive_c" / "UIView" / "maps");
    const std::string uiView32 = (prefix / "drive_c" / "UIView").string() + "/";
    EXPECT_EQ(
        resolveMapFolder("C:\\Program Files\\Peak Systems\\UI-View32\\MAPS", uiView32, prefix),
        prefix / "drive_c" / "UIView" / "maps");
    // A folder of the user's own choice is kept even when it is missing.
    EXPECT_EQ(resolveMapFolder("C:\\mine", uiView32, prefix), prefix / "drive_c" / "mine");
}

// Without a program folder, backslashes become slashes and nothing else changes. A path starting
// with a slash is kept even when a program folder is given.
TEST_F(MapFolder, WithoutUiView32AWindowsPathTakesBackslashesAsSeparators) {
    EXPECT_EQ(resolveMapFolder("C:\\maps\\uk", "", folder), fs::path("C:/maps/uk"));
    EXPECT_EQ(resolveMapFolder("maps\\uk", "", folder), fs::path("maps/uk"));
    EXPECT_EQ(resolveMapFolder("/home/ham/maps", "", folder), fs::path("/home/ham/maps"));
    EXPECT_EQ(resolveMapFolder("/home/ham/maps", "/x/", folder), fs::path("/home/ham/maps"));
}

// Only final bmp, jpg or gif extensions in any case are listed. png, a non-final jpeg, names
// without an extension and directories are skipped. Sorting ignores case, so C.gif follows b.BMP.
TEST_F(MapFolder, ListsMapImagesOfAnyLetterCaseSorted) {
    for (const char* name : {"b.BMP", "a.jpg", "C.gif", "d.png", "e.inf", "noext", "x.jpeg.gif"})
        touch(folder / name);
    fs::create_directories(folder / "dir.bmp");
    EXPECT_EQ(listMapFiles(folder),
              (std::vector<std::string>{"a.jpg", "b.BMP", "C.gif", "x.jpeg.gif"}));
}

// A missing folder yields an empty list rather than an error.
TEST_F(MapFolder, MissingFolderListsNothing) {
    EXPECT_TRUE(listMapFiles(folder / "none").empty());
}

// With share/bremora/maps beside bin and no program folder, the installed folder wins. A program
// folder gives its usual maps path instead.
TEST_F(MapFolder, TheDefaultIsUiView32sFolderWhenInstalledElseTheExampleMaps) {
    // Installed: <prefix>/bin beside <prefix>/share/bremora/maps.
    fs::create_directories(folder / "usr" / "share" / "bremora" / "maps");
    fs::create_directories(folder / "usr" / "bin");
    EXPECT_EQ(defaultMapsDir("", folder / "usr" / "bin"),
              (folder / "usr" / "share" / "bremora" / "maps").string());
    EXPECT_EQ(defaultMapsDir("/home/ham/.wine/drive_c/UI-View32/", folder / "usr" / "bin"),
              "C:\\Program Files\\Peak Systems\\UI-View32\\MAPS");
    // Neither there: UI-View32's usual folder, as before.
    EXPECT_EQ(defaultMapsDir("", folder / "elsewhere"),
              "C:\\Program Files\\Peak Systems\\UI-View32\\MAPS");
}

// Run from a build folder inside the sources, the default is the normalised share/maps, and it
// must hold at least one image.
TEST_F(MapFolder, FromTheBuildTreeTheDefaultIsTheSourcesExampleMapsWhichHoldMaps) {
    const fs::path source = fs::path(BREMORA_TEST_DATA) / ".." / "..";
    const fs::path maps = defaultMapsDir("", source / "build");
    EXPECT_EQ(maps, (source / "share" / "maps").lexically_normal());
    EXPECT_FALSE(listMapFiles(maps).empty());
}

}  // namespace
}  // namespace bremora
