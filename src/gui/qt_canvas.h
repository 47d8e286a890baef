#pragma once
#include <QColor>
#include <QImage>
#include <functional>
#include <optional>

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
    struct LineDrawing {
        double x1, y1, x2, y2;
        int penWidth;
        Rgb colour;
        bool operator==(const LineDrawing&) const = default;
    };

    void changed();

    QImage image_;
    // The last drawing when it was a line: the same line again right after it leaves
    // every pixel as it is (a packet in the same second as the one before).
    std::optional<LineDrawing> lastLine_;
    QColor background_;
    std::function<void()> onChange_;
};

}  // namespace bremora::gui
