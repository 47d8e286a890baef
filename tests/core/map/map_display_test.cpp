/*
 * Tests MapDisplay against a recording view that stores canvas calls, circle data, scroll settings
 * and the caption, so each test checks what was drawn or set. The constructor's corner texts
 * calibrate against the view's picture size. Drawing calls then convert position-form texts
 * through that calibration and skip anything off the map. Scroll tests derive expected maxima from
 * the picture size minus a fixed amount.
 */
#include "core/map/map_display.h"

#include <gtest/gtest.h>

#include "core/map/recording_map_view.h"

namespace bremora {
namespace {

using testing::RecordingCanvas;
using testing::RecordingMapView;

// Same corners as the worked map, so pixel results match the calibration table.
const MapInformation kExample{"53.00.00N", "003.00.00W", "52.00.00N", "001.00.00W", "Example Map"};

class MapDisplayTest : public ::testing::Test {
  protected:
    // Calibrating here means every test starts on the 53N–52N, 3W–1W map at the view's default
    // size.
    MapDisplayTest() { display.setCornerTexts(kExample); }
    const std::vector<RecordingCanvas::Call>& drawn() const { return view.drawn.canvas.calls; }

    RecordingMapView view;
    MapDisplay display{view};
};

// W corners become negative degrees, and a 12000-wide picture gives the worked scale.
TEST_F(MapDisplayTest, CornerTextsCalibrateToThePictureSize) {
    EXPECT_FLOAT_EQ(display.calibration().topLatitude, 53.0f);
    EXPECT_FLOAT_EQ(display.calibration().rightLongitude, -1.0f);
    EXPECT_FLOAT_EQ(display.calibration().mapWidth, 12000.0f);
    EXPECT_FLOAT_EQ(display.calibration().horizontalScale, -2.0f / 12000.0f);
}

// The bottom-right corner (12000, 9000) is drawn. 53°30'N and 0°59.99'W are past the edges and
// make no call.
TEST_F(MapDisplayTest, TextGoesAtItsPositionInItsColourOnlyOnTheMap) {
    display.printText("5241.00N", "00230.00W", "37", colours::yellow);
    display.printText("5200.00N", "00100.00W", "edge", colours::red);  // bottom-right corner
    display.printText("5330.00N", "00230.00W", "north", colours::red);
    display.printText("5241.00N", "00059.99W", "east", colours::red);
    ASSERT_EQ(drawn().size(), 2u);
    EXPECT_EQ(drawn()[0].kind, RecordingCanvas::Kind::Text);
    EXPECT_EQ(drawn()[0].text, "37");
    EXPECT_EQ(drawn()[0].x1, 3000);
    EXPECT_EQ(drawn()[0].y1, 2850);
    EXPECT_EQ(drawn()[0].colour, colours::yellow);
    EXPECT_EQ(drawn()[1].x1, 12000);
    EXPECT_EQ(drawn()[1].y1, 9000);
}

// The first line has one end north of the map, so it is dropped. The second, drawn before any
// width or colour is set, uses a 1-pixel black pen. The colour value's low byte is red, so
// 0x00FF8010 gives red 0x10, green 0x80 and blue 0xFF.
TEST_F(MapDisplayTest, LineNeedsBothEndsOnTheMapAndIsNeverNarrowerThanAPixel) {
    display.printLine("5241.00N", "00230.00W", "5330.00N", "00200.00W");
    EXPECT_TRUE(drawn().empty());
    display.printLine("5241.00N", "00230.00W", "5230.00N", "00200.00W");
    display.setLineWidth(3);
    display.setDefaultColour(0x00FF8010);  // red in the low byte
    display.printLine("5300.00N", "00300.00W", "5200.00N", "00100.00W");
    ASSERT_EQ(drawn().size(), 2u);
    EXPECT_EQ(drawn()[0].penWidth, 1);
    EXPECT_EQ(drawn()[0].colour, colours::black);
    EXPECT_EQ(drawn()[0].x2, 6000);
    EXPECT_EQ(drawn()[0].y2, 4500);
    EXPECT_EQ(drawn()[1].penWidth, 3);
    EXPECT_EQ(drawn()[1].colour, (Rgb{0x10, 0x80, 0xFF}));
}

// setCircleWidth(9) does not change the 4-pixel red pen. The radius 450 arrives in x2, and an
// off-map centre draws nothing.
TEST_F(MapDisplayTest, CircleIsRedWithAFourPixelPenAndRefreshErasesDrawings) {
    display.setCircleWidth(9);
    display.printCircle("5230.00N", "00200.00W", 450);
    display.printCircle("5330.00N", "00200.00W", 450);
    ASSERT_EQ(view.drawn.circles, 1);
    EXPECT_EQ(view.drawn.lastCircle.x1, 6000);
    EXPECT_EQ(view.drawn.lastCircle.y1, 4500);
    EXPECT_EQ(view.drawn.lastCircle.x2, 450);
    EXPECT_EQ(view.drawn.lastCircle.penWidth, 4);
    EXPECT_EQ(view.drawn.lastCircle.colour, colours::red);
    display.refreshMap();
    EXPECT_EQ(drawn().back().kind, RecordingCanvas::Kind::Clear);
}

// The caption inverts the calibration. Pixel 2850 gives 52.40.99N, not 52.41.00N, because the
// minutes are truncated after float rounding.
TEST_F(MapDisplayTest, MouseCaptionReadsLatitudeAndLongitude) {
    display.setMapTitle("Example Map");
    display.mouseMoved(3000, 2850);
    EXPECT_EQ(view.caption, "Bremora - Example Map - Lat 52.40.99N Long 002.30.00W");
    display.mouseMoved(6000, 4500);
    EXPECT_EQ(view.caption, "Bremora - Example Map - Lat 52.30.00N Long 002.00.00W");
}

// All four corners must be replaced and the scales recomputed: 3.5 degrees over 9600 pixels and
// 0.5 over 7200.
TEST_F(MapDisplayTest, SecondMapRecalibratesFromAllFourCorners) {
    view.pictureW = 9600;
    view.pictureH = 7200;
    display.setCornerTexts(
        MapInformation{"51.30.00N", "004.30.00W", "51.00.00N", "001.00.00W", "Other"});
    EXPECT_FLOAT_EQ(display.calibration().topLatitude, 51.5f);
    EXPECT_FLOAT_EQ(display.calibration().leftLongitude, -4.5f);
    EXPECT_FLOAT_EQ(display.calibration().bottomLatitude, 51.0f);
    EXPECT_FLOAT_EQ(display.calibration().horizontalScale, -3.5f / 9600.0f);
    EXPECT_FLOAT_EQ(display.calibration().verticalScale, 0.5f / 7200.0f);
}

// pictureW is chosen so the horizontal maximum is 1001, which centres at 500.
TEST_F(MapDisplayTest, OpeningARememberedMapSetsCaptionTitleAndCentres) {
    view.pictureW = 15360 - 255 + 1001 * 1;  // horizontal maximum 1001
    display.showMapInformation(kExample);
    EXPECT_EQ(view.caption, "Map Display - Example Map");
    EXPECT_EQ(display.mapTitle(), "Example Map");
    EXPECT_EQ(view.hMax, 1001);
    EXPECT_EQ(view.hPosition, 500);
}

// A chosen map keeps the existing caption but still stores the title and centres: 1003 gives 502.
TEST_F(MapDisplayTest, AChosenMapKeepsTheCaption) {
    view.caption = "Map Display";
    view.pictureW = 15360 - 255 + 1003;
    display.showChosenMap(kExample);
    EXPECT_EQ(view.caption, "Map Display");
    EXPECT_EQ(display.mapTitle(), "Example Map");
    EXPECT_EQ(view.hPosition, 502);
}

// Exact halves go to the even neighbour: 500.5 gives 500, 501.5 gives 502, and 0.5 gives 0.
TEST(CentredScrollPosition, HalvesToTheEvenNeighbour) {
    EXPECT_EQ(centredScrollPosition(1001), 500);
    EXPECT_EQ(centredScrollPosition(1003), 502);
    EXPECT_EQ(centredScrollPosition(2), 1);
    EXPECT_EQ(centredScrollPosition(1), 0);
    EXPECT_EQ(centredScrollPosition(0), 0);
}

// A maximum of 1 leaves the old position 7 untouched.
TEST_F(MapDisplayTest, ASmallMaximumLeavesThePositionAlone) {
    view.hPosition = 7;
    view.pictureW = 15360 - 255 + 1;
    display.showMapInformation(kExample);
    EXPECT_EQ(view.hMax, 1);
    EXPECT_EQ(view.hPosition, 7);
}

// 120000 is kept whole beyond 16-bit range. A picture shorter than the view gives 0, not a
// negative.
TEST_F(MapDisplayTest, ScrollRangesBeyondSixteenBitsAndSmallPictures) {
    view.pictureW = 8000 * 15;
    view.pictureH = 100 * 15;
    display.setScrollRanges();
    EXPECT_EQ(view.hMax, 120000 - (15360 - 255));
    EXPECT_EQ(view.vMax, 0);
}

// While minimised, the view keeps its starting values. After restoring, both lengths and the
// maximum are set.
TEST_F(MapDisplayTest, ResizeWhileMinimisedChangesNothing) {
    view.isMinimised = true;
    view.pictureW = 40000;
    display.resized();
    EXPECT_EQ(view.hLength, -1);
    EXPECT_EQ(view.hMax, 32);
    view.isMinimised = false;
    display.resized();
    EXPECT_EQ(view.hLength, 15360 - 220);
    EXPECT_EQ(view.vLength, 11520 - 820);
    EXPECT_EQ(view.hMax, 40000 - (15360 - 255));
}

// With innerH at 820, no room remains for the scroll bars, so resized sets nothing.
TEST_F(MapDisplayTest, ResizeTooSmallForTheScrollBarsChangesNothing) {
    view.innerH = 820;
    display.resized();
    EXPECT_EQ(view.hLength, -1);
}

// Activation rereads the picture size, so doubling the width to 24000 halves the scale.
TEST_F(MapDisplayTest, ActivationTakesThePictureSizeAgain) {
    view.pictureW = 24000;
    display.activated();
    EXPECT_EQ(view.hLength, 15360 - 220);
    EXPECT_FLOAT_EQ(display.calibration().horizontalScale, -2.0f / 24000.0f);
}

// Corner texts and drawings are cleared, but the degrees from the last calibration stay.
TEST_F(MapDisplayTest, ANewShowingHasNoCornerTextsButKeepsTheCalibration) {
    display.printText("5241.00N", "00230.00W", "37", colours::yellow);
    display.clearCornerTexts();
    EXPECT_EQ(display.cornerTexts(), MapInformation{});
    EXPECT_FLOAT_EQ(display.calibration().topLatitude, 53.0f);
    EXPECT_EQ(drawn().back().kind, RecordingCanvas::Kind::Clear);
}

}  // namespace
}  // namespace bremora
