/*
 * Stands in for the map window and its drawing surface, so map behaviour can be run at fixed
 * window sizes and its drawing and window changes read back afterwards. Lines, boxes and text go
 * to a RecordingCanvas. Circles are only counted, and the latest one is kept, so they never appear
 * among the canvas calls. Each setter stores its arguments in a public field and repaint requests
 * are counted, so a test sets the size fields before acting and checks the fields after.
 */
#pragma once
#include <cstdint>
#include <string>

#include "core/map/map_display_view.h"
#include "support/recording_canvas.h"

namespace bremora::testing {

// A map picture that records what is drawn; circles are recorded as boxes around them.
class RecordingMapCanvas : public MapCanvas {
  public:
    void clear() override { canvas.clear(); }
    void line(double x1, double y1, double x2, double y2, int penWidth, Rgb colour) override {
        canvas.line(x1, y1, x2, y2, penWidth, colour);
    }
    void fillBox(double x1, double y1, double x2, double y2, Rgb colour) override {
        canvas.fillBox(x1, y1, x2, y2, colour);
    }
    void text(double x, double y, const std::string& text, Rgb colour) override {
        canvas.text(x, y, text, colour);
    }
    void circle(double centreX, double centreY, double radius, int penWidth, Rgb colour) override {
        // Circles are not passed to the canvas. The Box call holds the centre in its first two
        // coordinates and the radius in the third, not the corners of a box.
        ++circles;
        lastCircle = {
            RecordingCanvas::Kind::Box, centreX, centreY, radius, 0, penWidth, colour, {}};
    }

    RecordingCanvas canvas;
    int circles = 0;
    RecordingCanvas::Call lastCircle{RecordingCanvas::Kind::Box, 0, 0, 0, 0, 0, {}, {}};
};

// A map window of a given size that records what its behaviour sets.
class RecordingMapView : public MapDisplayView {
  public:
    MapCanvas& picture() override { return drawn; }
    std::int32_t pictureWidth() const override { return pictureW; }
    std::int32_t pictureHeight() const override { return pictureH; }
    std::int32_t innerWidth() const override { return innerW; }
    std::int32_t innerHeight() const override { return innerH; }
    bool minimised() const override { return isMinimised; }
    void setCaption(const std::string& text) override { caption = text; }
    void setScrollBarLengths(std::int32_t horizontal, std::int32_t vertical) override {
        hLength = horizontal;
        vLength = vertical;
    }
    void setScrollMaximums(std::int32_t horizontal, std::int32_t vertical) override {
        hMax = horizontal;
        vMax = vertical;
    }
    void setHorizontalScrollPosition(std::int32_t position) override { hPosition = position; }
    void repaintWindow() override { ++repaints; }

    RecordingMapCanvas drawn;
    // The 800 x 600 pixel map of the worked example, in a window of 1024 x 768 pixels.
    std::int32_t pictureW = 12000, pictureH = 9000;
    // Each size is 15 times the pixel figure in the comment above: 12000 / 800, 9000 / 600, 15360
    // / 1024 and 11520 / 768 all give 15.
    std::int32_t innerW = 15360, innerH = 11520;
    bool isMinimised = false;
    std::string caption;
    // The lengths start at -1 so a test can tell whether setScrollBarLengths was called at all;
    // the maximums and the position keep these starting values until a setter changes them.
    std::int32_t hLength = -1, vLength = -1, hMax = 32, vMax = 32, hPosition = 0;
    int repaints = 0;
};

}  // namespace bremora::testing
