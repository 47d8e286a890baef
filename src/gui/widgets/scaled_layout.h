#pragma once
// Windows placed in twips, as their layouts were drawn, that still grow with the user and
// with the desktop's fonts: every child keeps its place and size in proportion to its
// parent's, and the window starts large enough for its fixed texts in this desktop's
// fonts. The drawn geometry is the smallest size, not the only one.
#include <QSize>

class QWidget;

namespace bremora::gui {

// Records the place of every child placed by hand under `container` (children of widgets
// that have a layout are the layout's), with `container` drawn at `designSize`. Returns
// how much the design must grow for the widest fixed text (1 or more), and gives
// `container` that much as its smallest size.
double makeScalable(QWidget* container, QSize designSize);

}  // namespace bremora::gui
