/*
 * Tests reading a map's calibration text into four corner strings and a title, finding the
 * calibration file from an image name, and joining the corners into one display line. The
 * parameterized cases compare the whole optional result, so nullopt means the text was rejected
 * outright. The file fixture writes into a fresh folder per test, and readCalibrationFile goes
 * from an image path to its .inf file before reading it.
 */
#include "core/map/calibration_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/case_names.h"
#include "support/program_folder_test.h"

namespace bremora {
namespace {

namespace fs = std::filesystem;

// Field order is top latitude, left longitude, bottom latitude, right longitude, title.
const MapInformation kExample{"53.00.00N", "003.00.00W", "52.00.00N", "001.00.00W", "Example Map"};

struct ReadCase {
    const char* name;
    std::string text;
    std::optional<MapInformation> information;
};

class CalibrationText : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CalibrationText, Reads) {
    EXPECT_EQ(readCalibrationText(GetParam().text), GetParam().information);
}

// The first two items form one corner and the next two the other, and within a pair the hemisphere
// letter picks the slot, so longitude may come first. Two latitudes in one pair make the later one
// win and leave that corner's longitude empty. Blanks, CR/LF and quotes around items are dropped,
// and an unquoted comma ends the title.
INSTANTIATE_TEST_SUITE_P(
    Items, CalibrationText,
    ::testing::Values(
        ReadCase{"latitude first", "53.00.00N,003.00.00W,52.00.00N,001.00.00W,Example Map\r\n",
                 kExample},
        ReadCase{"longitude first", "003.00.00W,53.00.00N,001.00.00W,52.00.00N,Example Map\r\n",
                 kExample},
        ReadCase{"one item a line, blanks before and after",
                 "  53.00.00N  \r\n 003.00.00W\r\n\r\n52.00.00N ,001.00.00W,\r\nExample Map  ",
                 kExample},
        ReadCase{"lower case corners are upper-cased, the title is not",
                 "53.00.00n,003.00.00w,52.00.00n,001.00.00w,Example Map", kExample},
        ReadCase{"quoted title keeps its comma",
                 "53.00.00N,003.00.00W,52.00.00N,001.00.00W,\"Kestrel Bay, North\"\r\n",
                 MapInformation{"53.00.00N", "003.00.00W", "52.00.00N", "001.00.00W",
                                "Kestrel Bay, North"}},
        ReadCase{
            "unquoted title is cut at its comma",
            "53.00.00N,003.00.00W,52.00.00N,001.00.00W,Kestrel Bay, North\r\n",
            MapInformation{"53.00.00N", "003.00.00W", "52.00.00N", "001.00.00W", "Kestrel Bay"}},
        ReadCase{"both items of a corner alike: the later one wins",
                 "53.00.00N,54.00.00N,002.00.00E,001.00.00E,T",
                 MapInformation{"54.00.00N", "", "", "001.00.00E", "T"}},
        ReadCase{"quoted corner items", "\"33.51.00S\",\"151.12.30E\",\"34.00.00S\",152.00.00E,x",
                 MapInformation{"33.51.00S", "151.12.30E", "34.00.00S", "152.00.00E", "x"}},
        ReadCase{"fewer than five items", "53.00.00N,003.00.00W,52.00.00N,001.00.00W\r\n",
                 std::nullopt},
        ReadCase{"empty", "", std::nullopt}),
    testing::CaseName());

// Blanks and a tab after an item must be trimmed before its hemisphere letter is read, or a
// southern latitude would lose its S.
TEST(CalibrationText, TrailingBlanksDoNotTurnASouthernCornerNorth) {
    const auto information = readCalibrationText(
        "33.51.00S ,151.12.30E ,34.00.00S ,"
        "152.00.00E\t,Sydney");
    ASSERT_TRUE(information);
    EXPECT_EQ(information->topLatitude, "33.51.00S");
    EXPECT_EQ(information->bottomLatitude, "34.00.00S");
}

// The name is cut at the first dot, not the last, so "uk.north.gif" gives "uk.inf". A name without
// a dot gives nullopt.
TEST(CalibrationFileName, IsTheNameUpToItsFirstDotThenInf) {
    EXPECT_EQ(calibrationFileName("uk.bmp"), "uk.inf");
    EXPECT_EQ(calibrationFileName("uk.north.gif"), "uk.inf");
    EXPECT_EQ(calibrationFileName(".gif"), ".inf");
    EXPECT_EQ(calibrationFileName("uk"), std::nullopt);
}

// The spacing is pinned exactly, and the map chooser test expects the same line.
TEST(MapInformationLine, JoinsTitleAndCorners) {
    EXPECT_EQ(mapInformationLine(kExample),
              "Example Map    [ 53.00.00N <> 003.00.00W     52.00.00N <> 001.00.00W]");
}

// write opens in binary so CR/LF pairs reach the file unchanged.
class CalibrationFile : public ::testing::Test {
  protected:
    void SetUp() override { folder = testing::freshTestFolder(); }
    void TearDown() override { fs::remove_all(folder); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    fs::path folder;
};

// Upper-case file, lower-case two-dot image name: the lookup must cut at the first dot and ignore
// letter case.
TEST_F(CalibrationFile, IsFoundWithLetterCaseIgnored) {
    write("UK.INF", "53.00.00N,003.00.00W,52.00.00N,001.00.00W,Example Map\r\n");
    EXPECT_EQ(readCalibrationFile(folder / "uk.north.bmp"), kExample);
}

// No file, too few items, a dotless image name (even with a file named plain "inf") and a
// directory named like the .inf all give nothing.
TEST_F(CalibrationFile, MissingShortOrNamelessGivesNothing) {
    EXPECT_EQ(readCalibrationFile(folder / "uk.bmp"), std::nullopt);
    write("short.inf", "53.00.00N,003.00.00W\r\n");
    EXPECT_EQ(readCalibrationFile(folder / "short.gif"), std::nullopt);
    write("inf", "53.00.00N,003.00.00W,52.00.00N,001.00.00W,Example Map\r\n");
    EXPECT_EQ(readCalibrationFile(folder / "nodot"), std::nullopt);
    fs::create_directories(folder / "dir.inf");
    EXPECT_EQ(readCalibrationFile(folder / "dir.bmp"), std::nullopt);
}

// Reads the maps kept two levels above the test data folder, so these expectations follow those
// files. The second title holds a comma and must come back whole.
TEST(ShippedMaps, ReadTheSameWhicheverOrderTheirCornersTake) {
    const fs::path maps = fs::path(BREMORA_TEST_DATA) / ".." / ".." / "share" / "maps";
    EXPECT_EQ(
        readCalibrationFile(maps / "merrow.bmp"),
        (MapInformation{"53.00.00N", "003.00.00W", "52.00.00N", "001.00.00W", "Merrow Vale"}));
    EXPECT_EQ(readCalibrationFile(maps / "kestrel.gif"),
              (MapInformation{"51.30.00N", "004.30.00W", "51.00.00N", "003.30.00W",
                              "Kestrel Bay, North Coast"}));
}

}  // namespace
}  // namespace bremora
