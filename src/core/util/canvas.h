#pragma once
// A drawing surface in twips (1440 per inch, origin top left, y downwards). The core
// draws the graphs on it; the GUI paints it on a persistent image.
#include <cstdint>
#include <string>

namespace bremora {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

namespace colours {
inline constexpr Rgb grey{192, 192, 192};
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb yellow{255, 255, 0};
inline constexpr Rgb green{0, 255, 0};
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb cyan{0, 255, 255};
inline constexpr Rgb magenta{255, 0, 255};
inline constexpr Rgb blue{0, 0, 255};
inline constexpr Rgb darkOrange{128, 64, 0};
inline constexpr Rgb darkGrey{64, 64, 64};
}  // namespace colours

class Canvas {
  public:
    virtual ~Canvas() = default;
    // Erases every drawing to the surface's background; fixed decorations stay.
    virtual void clear() = 0;
    // A straight stroke with a pen `penWidth` pixels wide.
    virtual void line(double x1, double y1, double x2, double y2, int penWidth, Rgb colour) = 0;
    // A filled box between two corners.
    virtual void fillBox(double x1, double y1, double x2, double y2, Rgb colour) = 0;
    // Text whose top left corner is at (x, y).
    virtual void text(double x, double y, const std::string& text, Rgb colour) = 0;
};

}  // namespace bremora
