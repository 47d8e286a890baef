/*
 * Keeps the corner texts and calibration of the map on show and drives a MapDisplayView. Positions
 * in position form are placed through convertLatORLontoXY and drawn on its picture, the mouse
 * point is turned back into degrees for the caption, and the scroll ranges and bar lengths follow
 * the picture and window sizes. The calibration reads the picture's size when the corners are set,
 * and it is read again when the window is activated.
 */
#include "core/map/map_display.h"

#include <algorithm>
#include <limits>

#include "core/map/lat_lon_decimal.h"
#include "core/map/lat_lon_text.h"
#include "core/util/rounding.h"

namespace bremora {

namespace {

// The panels around the picture: the vertical scroll bar's panel along the right edge and
// the bottom panel with the horizontal scroll bar and the "Open A Map" button.
constexpr std::int32_t kScrollBarWidthMargin = 220;
// The scroll bar lengths are the inside size less the two margins above; the visible area is the
// inside size less these larger ones.
constexpr std::int32_t kScrollBarHeightMargin = 820;
constexpr std::int32_t kVisibleWidthMargin = 255;
constexpr std::int32_t kVisibleHeightMargin = 825;
// Circles are drawn with this fixed pen, in red.
constexpr int kCirclePenWidth = 4;

// Scroll values are worked out in 64 bits so that a huge picture or a small window cannot
// overflow, then kept inside the view's 32-bit range.
std::int32_t clampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The float product is rounded to seven decimals in double before it is subtracted from the
// corner.
double roundTo7Places(float value) {
    return static_cast<double>(roundHalfEven(static_cast<double>(value) * 1e7)) / 1e7;
}

}  // namespace

std::int32_t centredScrollPosition(std::int32_t maximum) {
    if (maximum < 2)
        return 0;
    // 1002 gives 501; an exact half goes to the even neighbour.
    return clampToInt32(roundHalfEven(maximum / 2.0));
}

MapDisplay::MapDisplay(MapDisplayView& view) : view_(view) {}

void MapDisplay::setCornerTexts(const MapInformation& corners) {
    corners_.topLatitude = corners.topLatitude;
    corners_.leftLongitude = corners.leftLongitude;
    corners_.bottomLatitude = corners.bottomLatitude;
    corners_.rightLongitude = corners.rightLongitude;
    // A corner text that cannot be read gives -1 degrees, which then enters the scales like any
    // other corner.
    calibration_.topLatitude = convertLatORLontoDecimal(corners_.topLatitude);
    calibration_.leftLongitude = convertLatORLontoDecimal(corners_.leftLongitude);
    calibration_.bottomLatitude = convertLatORLontoDecimal(corners_.bottomLatitude);
    calibration_.rightLongitude = convertLatORLontoDecimal(corners_.rightLongitude);
    recalibrate();
}

// The calibration is kept; only the texts and the drawing are cleared.
void MapDisplay::clearCornerTexts() {
    corners_ = MapInformation{};
    view_.picture().clear();
}

void MapDisplay::recalibrate() {
    calibration_.mapWidth = static_cast<float>(view_.pictureWidth());
    calibration_.mapHeight = static_cast<float>(view_.pictureHeight());
    computeMapScale(calibration_);
}

void MapDisplay::setMapTitle(const std::string& maptitlein) {
    title_ = maptitlein;
}

bool MapDisplay::place(const std::string& lat, const std::string& lon, double& x, double& y) const {
    const std::int32_t vertical =
        convertLatORLontoXY(lat, calibration_.verticalScale, calibration_.topLatitude,
                            calibration_.bottomLatitude, true);
    const std::int32_t horizontal =
        convertLatORLontoXY(lon, calibration_.horizontalScale, calibration_.leftLongitude,
                            calibration_.rightLongitude, false);
    // -1 is the answer for off the map or unreadable on either axis; both axes must be placed
    // before anything is drawn.
    if (vertical == -1 || horizontal == -1)
        return false;
    x = horizontal;
    y = vertical;
    return true;
}

void MapDisplay::printText(const std::string& lat, const std::string& lon,
                           const std::string& printText, Rgb colour) {
    double x = 0, y = 0;
    if (place(lat, lon, x, y))
        view_.picture().text(x, y, printText, colour);
}

void MapDisplay::printCircle(const std::string& lat, const std::string& lon, std::int16_t radius) {
    double x = 0, y = 0;
    if (place(lat, lon, x, y))
        view_.picture().circle(x, y, radius, kCirclePenWidth, colours::red);
}

void MapDisplay::printLine(const std::string& fromLat, const std::string& fromLon,
                           const std::string& toLat, const std::string& toLon) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!place(fromLat, fromLon, x1, y1) || !place(toLat, toLon, x2, y2))
        return;
    // A width never set (or not above zero) would be no pen at all: one pixel instead.
    const int width = lineWidth_ > 0 ? lineWidth_ : 1;
    view_.picture().line(x1, y1, x2, y2, width, lineColour_);
}

void MapDisplay::setDefaultColour(std::uint32_t color) {
    // The top byte is ignored: 0x00FF8000 gives red 0, green 128, blue 255.
    lineColour_ =
        Rgb{static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>((color >> 8) & 0xFF),
            static_cast<std::uint8_t>((color >> 16) & 0xFF)};
}

void MapDisplay::setLineWidth(std::int16_t width) {
    lineWidth_ = width;
}

void MapDisplay::setCircleWidth(std::int16_t width) {
    circleWidth_ = width;
}

void MapDisplay::refreshMap() {
    view_.picture().clear();
}

void MapDisplay::repaint() {
    view_.repaintWindow();
}

void MapDisplay::showMapInformation(const MapInformation& information) {
    setCornerTexts(information);
    view_.setCaption("Map Display - " + information.title);
    setMapTitle(information.title);
    centreHorizontally(setScrollRanges());
}

void MapDisplay::showChosenMap(const MapInformation& information) {
    setCornerTexts(information);
    setMapTitle(information.title);
    centreHorizontally(setScrollRanges());
}

void MapDisplay::centreHorizontally(std::int32_t horizontalMaximum) {
    // A range below 2 leaves the scroll position where it was.
    if (horizontalMaximum >= 2)
        view_.setHorizontalScrollPosition(centredScrollPosition(horizontalMaximum));
}

std::int32_t MapDisplay::setScrollRanges() {
    // A picture smaller than the visible area has nothing to scroll.
    const auto horizontal = std::max<std::int64_t>(
        0, std::int64_t{view_.pictureWidth()} - (view_.innerWidth() - kVisibleWidthMargin));
    const auto vertical = std::max<std::int64_t>(
        0, std::int64_t{view_.pictureHeight()} - (view_.innerHeight() - kVisibleHeightMargin));
    view_.setScrollMaximums(clampToInt32(horizontal), clampToInt32(vertical));
    return clampToInt32(horizontal);
}

void MapDisplay::setScrollBarLengths() {
    // An inside 9000 wide gives a horizontal bar 8780 long.
    view_.setScrollBarLengths(view_.innerWidth() - kScrollBarWidthMargin,
                              view_.innerHeight() - kScrollBarHeightMargin);
}

void MapDisplay::activated() {
    setScrollBarLengths();
    // The calibration is redone because the picture may have taken another size since the corners
    // were set.
    recalibrate();
}

void MapDisplay::resized() {
    // A minimised window, or one too small for the panels, keeps its bars and ranges; the
    // calibration is not redone here.
    if (view_.minimised())
        return;
    if (view_.innerWidth() - kScrollBarWidthMargin <= 0 ||
        view_.innerHeight() - kScrollBarHeightMargin <= 0)
        return;
    setScrollBarLengths();
    setScrollRanges();
}

void MapDisplay::mouseMoved(double x, double y) {
    const float across = static_cast<float>(x) * calibration_.horizontalScale;
    const float down = static_cast<float>(y) * calibration_.verticalScale;
    // The scales are in degrees per twip and are measured from the top-left corner: left -3, scale
    // -2/9000 and x 2250 give longitude -2.5, shown as 002.30.00W.
    const double longitude = calibration_.leftLongitude - roundTo7Places(across);
    const double latitude = calibration_.topLatitude - roundTo7Places(down);
    view_.setCaption("Bremora - " + title_ + " - Lat " +
                     convertDecimaltoLatORLon(latitude, true, true) + " Long " +
                     convertDecimaltoLatORLon(longitude, false, true));
}

}  // namespace bremora
