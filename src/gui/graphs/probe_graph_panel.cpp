/*
 * Builds a graph panel with a fixed title and two axis lines, and turns pointer moves into an x
 * position in twips and left-button releases and double-clicks into click reports for the given
 * handlers. Before each click report, the handlers hear the pointer position.
 */
#include "gui/graphs/probe_graph_panel.h"

#include <QMouseEvent>

#include "gui/graphs/twips.h"

namespace bremora::gui {

ProbeGraphPanel::ProbeGraphPanel(QWidget* parent, QRect placeTwips, Handlers handlers)
    : GraphPanel(parent, QStringLiteral("Picture3"), placeTwips,
                 {QStringLiteral("% Reliability / Digi Hops / 24 Hours"),
                  placeTwips.width(),
                  {QLine(240, 240, 240, 1680), QLine(6360, 1680, 240, 1680)},
                  {},
                  {}}),
      handlers_(std::move(handlers)) {
    setToolTip(QStringLiteral("Click to see more data"));
    setMouseTracking(true);
}

void ProbeGraphPanel::pointerAt(QMouseEvent* event) {
    // Dividing by the drawing's horizontal scale undoes its stretching. For example, 100 pixels
    // into the contents at scale 2 is 50 drawing pixels, or 750 twips.
    const double x = (event->position().x() - contentsRect().left()) / drawingScaleX();
    handlers_.moved(x * kTwipsPerPixel);
}

void ProbeGraphPanel::mouseMoveEvent(QMouseEvent* event) {
    pointerAt(event);
    GraphPanel::mouseMoveEvent(event);
}

void ProbeGraphPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pointerAt(event);
        handlers_.clicked();
    }
    GraphPanel::mouseReleaseEvent(event);
}

void ProbeGraphPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pointerAt(event);
        handlers_.clicked();
    }
    GraphPanel::mouseDoubleClickEvent(event);
}

}  // namespace bremora::gui
