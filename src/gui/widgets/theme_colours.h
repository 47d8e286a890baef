#pragma once
// The colours the windows were drawn with, kept readable on the desktop's theme (light or
// dark): the rules are the core's (core/util/contrast.h), applied to Qt palettes here.
#include <QColor>
#include <QWidget>

#include "core/util/canvas.h"

namespace bremora::gui {

inline QColor toQColor(Rgb colour) {
    return QColor(colour.r, colour.g, colour.b);
}

inline Rgb toRgb(const QColor& colour) {
    return Rgb{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue())};
}

// The widget's text in `designed` where that reads on its background, else in the nearest
// colour that does.
void setReadableText(QWidget* widget, Rgb designed);

// A field's background in `designed` where the theme's text reads on it, else in the
// nearest colour on which it does.
void setReadableBase(QWidget* widget, Rgb designed);

// A coloured swatch with its text and check mark in black or white, whichever reads.
void paintSwatch(QWidget* widget, Rgb colour);

}  // namespace bremora::gui
