/*
 * Applies the core's contrast rules to widget palettes: each function reads a colour the widget's
 * current palette gives, asks the core for a readable colour, and sets a changed copy of the
 * palette on the widget.
 */
#include "gui/widgets/theme_colours.h"

#include <QPalette>

#include "core/util/contrast.h"

namespace bremora::gui {

namespace {
// Body text in a field wants more than the 3:1 that captions need.
constexpr double kFieldTextContrast = 4.5;
}  // namespace

void setReadableText(QWidget* widget, Rgb designed) {
    QPalette palette = widget->palette();
    // The background is read from whatever role the widget paints with, so the text follows the
    // theme in use.
    const Rgb background = toRgb(palette.color(widget->backgroundRole()));
    palette.setColor(QPalette::WindowText, toQColor(readableOn(designed, background)));
    widget->setPalette(palette);
}

void setReadableBase(QWidget* widget, Rgb designed) {
    QPalette palette = widget->palette();
    const Rgb text = toRgb(palette.color(QPalette::Text));
    // Here the theme's text stays and the background moves, held to at least 4.5:1 against it.
    palette.setColor(QPalette::Base, toQColor(readableOn(designed, text, kFieldTextContrast)));
    widget->setPalette(palette);
}

void paintSwatch(QWidget* widget, Rgb colour) {
    // Without auto fill, the Window colour would not be painted behind the widget.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    const QColor swatch = toQColor(colour);
    // One contrasting colour serves the text of every role, so labels, fields and buttons all show
    // the same mark.
    const QColor mark = toQColor(contrastingText(colour));
    palette.setColor(QPalette::Window, swatch);
    palette.setColor(QPalette::Button, swatch);
    palette.setColor(QPalette::Base, swatch);
    palette.setColor(QPalette::WindowText, mark);
    palette.setColor(QPalette::Text, mark);
    palette.setColor(QPalette::ButtonText, mark);
    widget->setPalette(palette);
}

}  // namespace bremora::gui
