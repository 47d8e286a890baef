#pragma once
// From what the core draws on a Canvas to what Qt paints: twips to pixel points, colours
// to QColor.
#include <QColor>
#include <QPointF>

#include "core/util/canvas.h"
#include "gui/graphs/twips.h"

namespace bremora::gui {

inline QColor toQColor(Rgb colour) {
    return QColor(colour.r, colour.g, colour.b);
}

inline QPointF toPixels(double x, double y) {
    return QPointF(x / kTwipsPerPixel, y / kTwipsPerPixel);
}

}  // namespace bremora::gui
