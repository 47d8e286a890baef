#pragma once
// The map window's controls as its behaviour drives them. Positions and sizes are in
// twips; the GUI's map window implements it, tests record it.
#include <cstdint>
#include <string>

#include "core/util/canvas.h"

namespace bremora {

// The drawing layer over the map image: Canvas::clear() erases what was drawn and leaves
// the image.
class MapCanvas : public Canvas {
  public:
    // An unfilled circle with a pen `penWidth` pixels wide.
    virtual void circle(double centreX, double centreY, double radius, int penWidth,
                        Rgb colour) = 0;
};

class MapDisplayView {
  public:
    virtual ~MapDisplayView() = default;
    virtual MapCanvas& picture() = 0;  // Picture1
    // Picture1's size, which is the loaded image's.
    virtual std::int32_t pictureWidth() const = 0;
    virtual std::int32_t pictureHeight() const = 0;
    // The inside of the window, scroll bars and bottom panel included.
    virtual std::int32_t innerWidth() const = 0;
    virtual std::int32_t innerHeight() const = 0;
    // Whether the main window or the map window is minimised.
    virtual bool minimised() const = 0;
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setScrollBarLengths(std::int32_t horizontal, std::int32_t vertical) = 0;
    virtual void setScrollMaximums(std::int32_t horizontal, std::int32_t vertical) = 0;
    virtual void setHorizontalScrollPosition(std::int32_t position) = 0;
    // Repaints the window from the image and its drawing layer.
    virtual void repaintWindow() = 0;
};

}  // namespace bremora
