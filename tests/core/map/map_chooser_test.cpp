/*
 * Tests MapChooser's click and double-click handling. A click loads the clicked map's calibration
 * file and returns its information line or a problem message, and doubleClick decides from the
 * last click and the target window. Each test starts with one good .inf in a fresh folder and the
 * target set to ROUTE.
 */
#include "core/map/map_chooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/program_folder_test.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;

class MapChooserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = testing::freshTestFolder();
        std::ofstream(folder / "good.inf") << "53.00.00N,003.00.00W,52.00.00N,001.00.00W,Good\r\n";
        chooser.setPathToFile(folder);
        chooser.setWhichWindow("ROUTE");
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    MapChooser chooser;
};

TEST_F(MapChooserTest, ClickShowsTheInformationLine) {
    EXPECT_EQ(chooser.showMapInformation("good.bmp", true),
              "Good    [ 53.00.00N <> 003.00.00W     52.00.00N <> 001.00.00W]");
    EXPECT_EQ(chooser.doubleClick(), MapChooser::DoubleClick::OpenInMapWindow);
    EXPECT_EQ(chooser.chosenPath(), folder / "good.bmp");
    EXPECT_EQ(chooser.mapInformation().title, "Good");
}

// The click with a false flag gives the problem text even for the good file and keeps refusing.
// Only a true click on a readable map allows opening again.
TEST_F(MapChooserTest, AProblemRefusesTheDoubleClickUntilAGoodEntryIsClicked) {
    EXPECT_EQ(chooser.showMapInformation("none.bmp", true), "Problem Loading Map Information");
    EXPECT_EQ(chooser.doubleClick(), MapChooser::DoubleClick::Refused);
    EXPECT_EQ(chooser.showMapInformation("good.bmp", false), "Problem Loading Map Information");
    EXPECT_EQ(chooser.doubleClick(), MapChooser::DoubleClick::Refused);
    chooser.showMapInformation("good.bmp", true);
    EXPECT_EQ(chooser.doubleClick(), MapChooser::DoubleClick::OpenInMapWindow);
}

// A target other than ROUTE, here OTHER, only closes, even with a good map chosen.
TEST_F(MapChooserTest, OtherTargetsOnlyClose) {
    chooser.setWhichWindow("OTHER");
    chooser.showMapInformation("good.bmp", true);
    EXPECT_EQ(chooser.doubleClick(), MapChooser::DoubleClick::CloseOnly);
}

// Before any click there is no map to open.
TEST_F(MapChooserTest, NothingClickedRefuses) {
    EXPECT_EQ(chooser.doubleClick(), MapChooser::DoubleClick::Refused);
}

}  // namespace
}  // namespace bremora
