#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFontMetricsF;
class QTextLayout;
class QPainter;

#include "core/util/canvas.h"

namespace bremora::gui {

// A Canvas on a persistent image: drawings stay until cleared, so the widget that
// shows it repaints from the image at any time. Texts are kept apart from the image and
// drawn by the widget at whatever size it shows the drawing, in a font of that size,
// so that they are as sharp as the screen allows; a box drawn over a text's corner
// erases it as it would erase pixels.
class QtCanvas : public Canvas {
  public:
    QtCanvas(int widthTwips, int heightTwips, QColor background);
    ~QtCanvas() override;

    // While a batch lives, the drawings share one painter and the owner hears of the
    // change once, at its end: a graph of thousands of strokes costs one painter.
    class Batch {
      public:
        explicit Batch(QtCanvas& canvas);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        QtCanvas& canvas_;
    };

    void clear() override;
    void line(double x1, double y1, double x2, double y2, int penWidth, Rgb colour) override;
    void fillBox(double x1, double y1, double x2, double y2, Rgb colour) override;
    void text(double x, double y, const std::string& text, Rgb colour) override;

    const QImage& image() const { return image_; }
    // Draws the texts with the drawing's top left at `origin`, grown by `scaleX` and
    // `scaleY` (the font by the smaller), skipping those wholly outside `exposed`.
    void paintTexts(QPainter& painter, QPointF origin, double scaleX, double scaleY,
                    const QRect& exposed) const;
    // The texts as drawn, in twips: for tests and screen readers.
    struct TextDrawing {
        double x;
        double y;
        QString text;
        QColor colour;
        // The text's width in `widthFont`: measured when a font is first shown, not at
        // every paint.
        mutable qreal width = 0;
        mutable QFont widthFont;
        // The text laid out in `layoutFont`, as a painter lays out a text it draws: laid
        // out once for each size shown, not at every paint.
        mutable std::shared_ptr<QTextLayout> layout;
        mutable QFont layoutFont;
    };
    const std::vector<TextDrawing>& texts() const { return texts_; }
    // Called after each drawing so the owner can schedule a repaint.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }
    // The pixels drawn on since the last call, so that only they are repainted.
    QRect takeChangedArea();

  private:
    // Runs `draw` with the batch's painter or a painter of its own.
    // `draw` returns the pixels it may have touched.
    template <typename Draw>
    void paint(Draw&& draw);
    struct LineDrawing {
        double x1, y1, x2, y2;
        int penWidth;
        Rgb colour;
        bool operator==(const LineDrawing&) const = default;
    };

    void changed();
    // Where a text stands at scale 1, in pixels of the image.
    QRect textArea(const TextDrawing& drawing) const;
    // The text's width in `font` (of `metrics`), measured once for each size shown.
    // Lays the text out in `font` on a line `width` wide, once for each font.
    static void layOut(const TextDrawing& drawing, const QFont& font, qreal width);
    static qreal textWidth(const TextDrawing& drawing, const QFont& font,
                           const QFontMetricsF& metrics);

    QImage image_;
    std::vector<TextDrawing> texts_;
    // The last drawing when it was a line: the same line again right after it leaves
    // every pixel as it is (a packet in the same second as the one before).
    std::optional<LineDrawing> lastLine_;
    QColor background_;
    std::function<void()> onChange_;
    std::unique_ptr<QPainter> batchPainter_;
    int batchDepth_ = 0;
    bool batchChanged_ = false;
    QRect changedArea_;
    mutable std::optional<QFont> drawnFont_;
    mutable qreal drawnFontHeight_ = 0;
};

}  // namespace bremora::gui
