#pragma once
// The map window's state and behaviour: the calibration of the map on show, the drawing
// of texts, circles and lines at positions, the mouse caption and the scroll rules.
#include <cstdint>
#include <string>

#include "core/map/calibration_file.h"
#include "core/map/map_calibration.h"
#include "core/map/map_display_view.h"

namespace bremora {

class MapDisplay {
  public:
    explicit MapDisplay(MapDisplayView& view);

    // The corner texts of the map now on show; the calibration follows them and the size
    // of the picture.
    void setCornerTexts(const MapInformation& corners);
    // A new showing of the window: no corner texts, nothing drawn.
    void clearCornerTexts();
    const MapInformation& cornerTexts() const { return corners_; }
    const MapCalibration& calibration() const { return calibration_; }

    void setMapTitle(const std::string& maptitlein);
    const std::string& mapTitle() const { return title_; }

    // Drawing at positions in position form; nothing when a position is off the map.
    void printText(const std::string& lat, const std::string& lon, const std::string& printText,
                   Rgb colour);
    void printCircle(const std::string& lat, const std::string& lon, std::int16_t radius);
    void printLine(const std::string& fromLat, const std::string& fromLon, const std::string& toLat,
                   const std::string& toLon);
    // Red in the low byte, then green, then blue.
    void setDefaultColour(std::uint32_t color);
    void setLineWidth(std::int16_t width);
    void setCircleWidth(std::int16_t width);
    std::int16_t circleWidth() const { return circleWidth_; }
    // Erases everything drawn; the image stays.
    void refreshMap();
    void repaint();

    // A remembered map opened with its calibration file: corners, caption, title, and
    // the scroll ranges with the map centred left to right.
    void showMapInformation(const MapInformation& information);
    // A map chosen in the chooser: the same, but the caption is left as it is.
    void showChosenMap(const MapInformation& information);

    // Window events.
    void activated();
    void resized();
    // The mouse over the picture at (x, y) twips of the picture.
    void mouseMoved(double x, double y);

    // The scroll ranges from the picture and window sizes; returns the horizontal one.
    std::int32_t setScrollRanges();

  private:
    void recalibrate();
    void setScrollBarLengths();
    void centreHorizontally(std::int32_t horizontalMaximum);
    // The point of a position, or false when it is off the map.
    bool place(const std::string& lat, const std::string& lon, double& x, double& y) const;

    MapDisplayView& view_;
    MapInformation corners_;
    MapCalibration calibration_;
    std::string title_;
    Rgb lineColour_ = colours::black;
    std::int16_t lineWidth_ = 0;
    std::int16_t circleWidth_ = 0;
};

// Half of a horizontal scroll maximum, so that a map opens centred (1001 -> 500,
// 1003 -> 502); 0 below 2.
std::int32_t centredScrollPosition(std::int32_t maximum);

}  // namespace bremora
