#pragma once
#include <QColor>
#include <QImage>
#include <functional>

#include "core/util/canvas.h"

namespace bremora::gui {

// A Canvas on a persistent image: drawings stay until cleared, so the widget that
// shows it repaints from the image at any time.
class QtCanvas : public Canvas {
  public:
    QtCanvas(int widthTwips, int heightTwips, QColor background);

    void clear() override;
    void line(double x1, double y1, double x2, double y2, int penWidth, Rgb colour) override;
    void fillBox(double x1, double y1, double x2, double y2, Rgb colour) override;
    void text(double x, double y, const std::string& text, Rgb colour) override;

    const QImage& image() const { return image_; }
    // Called after each drawing so the owner can schedule a repaint.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

  private:
    void changed();

    QImage image_;
    QColor background_;
    std::function<void()> onChange_;
};

}  // namespace bremora::gui
