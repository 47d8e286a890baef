#pragma once
// Layout and drawing units: twips, shown at 15 twips per pixel.
#include <QPoint>
#include <QRect>

namespace bremora::gui {

inline constexpr int kTwipsPerPixel = 15;

constexpr int px(double twips) {
    return static_cast<int>(twips / kTwipsPerPixel + (twips >= 0 ? 0.5 : -0.5));
}

inline QRect twipRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

}  // namespace bremora::gui
