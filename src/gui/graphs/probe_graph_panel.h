#pragma once
#include <functional>

#include "gui/graphs/graph_panel.h"

namespace bremora::gui {

// The 24-hour graph of the statistics window: a graph panel that reports the pointer
// (x in twips from the drawing's left edge), clicks and double-clicks.
class ProbeGraphPanel : public GraphPanel {
    Q_OBJECT
  public:
    struct Handlers {
        std::function<void(double xTwips)> moved;
        std::function<void()> clicked;
    };

    ProbeGraphPanel(QWidget* parent, QRect placeTwips, Handlers handlers);

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void pointerAt(QMouseEvent* event);

    Handlers handlers_;
};

}  // namespace bremora::gui
