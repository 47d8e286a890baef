/*
 * Draws lines, filled boxes and text onto a persistent RGB32 image sized from twips, and tells the
 * owner through a callback when it changed. Every drawing goes through paint, which uses the open
 * Batch painter if there is one and otherwise a short-lived painter, and adds the pixel rectangle
 * the drawing returns to changedArea_, which takeChangedArea hands out and resets. Nested Batch
 * objects share one painter, and only the outermost one's end closes it and sends a single change
 * notice. lastLine_ skips a line identical to the one just drawn, and every other drawing clears
 * it.
 */
#include "gui/qt_canvas.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include "gui/canvas_units.h"
#include "gui/latin1.h"
#include "gui/twips.h"

namespace bremora::gui {

// px converts the size from twips to pixels, and the image is filled with the background at once,
// because a new QImage's pixels are not initialised.
QtCanvas::QtCanvas(int widthTwips, int heightTwips, QColor background)
    : image_(px(widthTwips), px(heightTwips), QImage::Format_RGB32), background_(background) {
    image_.fill(background_);
}

QtCanvas::~QtCanvas() = default;

// Only the outermost Batch creates the painter. Inner ones only raise the depth, so two nested
// batches give depth 2 and one painter.
QtCanvas::Batch::Batch(QtCanvas& canvas) : canvas_(canvas) {
    if (canvas_.batchDepth_++ == 0)
        canvas_.batchPainter_ = std::make_unique<QPainter>(&canvas_.image_);
}

// The painter ends before changed(), and one notice covers every drawing made during the batch.
QtCanvas::Batch::~Batch() {
    if (--canvas_.batchDepth_ > 0)
        return;
    canvas_.batchPainter_.reset();
    if (canvas_.batchChanged_) {
        canvas_.batchChanged_ = false;
        canvas_.changed();
    }
}

// draw returns the pixel rectangle it touched. Inside a batch, the notice waits for the outermost
// Batch to end; outside one, changed() fires for each drawing.
template <typename Draw>
void QtCanvas::paint(Draw&& draw) {
    if (batchPainter_) {
        changedArea_ |= draw(*batchPainter_);
        batchChanged_ = true;
        return;
    }
    QPainter painter(&image_);
    changedArea_ |= draw(painter);
    changed();
}

QRect QtCanvas::takeChangedArea() {
    // The result is clipped to the image because the margins added around drawings can reach past
    // its edges: a line at x=0 with reach 3 reports x=-3, which becomes 0 here.
    const QRect area = changedArea_ & image_.rect();
    changedArea_ = QRect();
    return area;
}

void QtCanvas::clear() {
    // A clear repaints every pixel, so a following line equal to the previous one must be drawn
    // again.
    lastLine_.reset();
    paint([this](QPainter& painter) {
        // Source mode writes the background colour outright instead of blending it over the old
        // pixels.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(image_.rect(), background_);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return image_.rect();
    });
}

void QtCanvas::line(double x1, double y1, double x2, double y2, int penWidth, Rgb colour) {
    // Pen width and colour are part of the comparison, so only an exact repeat is skipped.
    const LineDrawing drawing{x1, y1, x2, y2, penWidth, colour};
    if (lastLine_ == drawing)
        return;
    lastLine_ = drawing;
    paint([&](QPainter& painter) {
        QPen pen(toQColor(colour));
        pen.setWidth(penWidth);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        const QPointF from = toPixels(x1, y1);
        const QPointF to = toPixels(x2, y2);
        painter.drawLine(from, to);
        // The pen reaches half its width beyond the line, a pixel more for rounding.
        const int reach = penWidth / 2 + 2;
        // With penWidth 3, reach is 1 + 2 = 3, so a line from (10,10) to (20,10) reports the
        // rectangle at (7,7) of size 16×6. normalized keeps the rectangle valid for lines that run
        // leftward or upward.
        return QRectF(from, to).normalized().toAlignedRect().adjusted(-reach, -reach, reach, reach);
    });
}

void QtCanvas::fillBox(double x1, double y1, double x2, double y2, Rgb colour) {
    lastLine_.reset();
    paint([&](QPainter& painter) {
        // normalized orders the corners, so either corner may come first.
        const QRectF box = QRectF(toPixels(x1, y1), toPixels(x2, y2)).normalized();
        painter.fillRect(box, toQColor(colour));
        return box.toAlignedRect().adjusted(-1, -1, 1, 1);
    });
}

void QtCanvas::text(double x, double y, const std::string& text, Rgb colour) {
    lastLine_.reset();
    paint([&](QPainter& painter) {
        QFont font = painter.font();
        // The text is 9 pixels high whatever the font size. The 60×14 box only anchors the
        // top-left corner, because TextDontClip lets longer text run past it.
        font.setPixelSize(9);
        painter.setFont(font);
        painter.setPen(toQColor(colour));
        const QPointF topLeft = toPixels(x, y);
        QRectF drawn;
        // drawn receives the rectangle the text actually covers, and that rectangle is reported as
        // the changed area.
        painter.drawText(QRectF(topLeft, QSizeF(60, 14)),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, latin1(text), &drawn);
        return drawn.toAlignedRect().adjusted(-1, -1, 1, 1);
    });
}

// With no callback set, drawings only update the image and changedArea_.
void QtCanvas::changed() {
    if (onChange_)
        onChange_();
}

}  // namespace bremora::gui
