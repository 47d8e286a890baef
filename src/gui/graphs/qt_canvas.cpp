/*
 * Implements a canvas on a QImage filled with the background colour, which holds lines and boxes
 * as pixels and keeps texts as records that paintTexts draws at the scale they are shown at. Each
 * drawing goes through paint, which uses the Batch's shared painter while one lives and a painter
 * of its own otherwise, adds the pixels touched to changedArea_, and tells the owner through
 * onChange_ at once or when the outermost Batch ends. A box erases the texts anchored inside it,
 * and a text replaces any text at the same anchor. Each record caches its width and layout for the
 * last font it was drawn in.
 */
#include "gui/graphs/qt_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <algorithm>

#include "gui/graphs/canvas_units.h"
#include "gui/graphs/twips.h"
#include "gui/program/latin1.h"

namespace bremora::gui {

namespace {

// The graphs' texts: 9 pixels high in the drawing, grown with it.
QFont canvasFont(double scale) {
    QFont font;
    // For example, scale 1.5 gives qRound(13.5), which is 14 pixels; the floor of 1 keeps a valid
    // size at very small scales.
    font.setPixelSize(std::max(1, qRound(9 * scale)));
    return font;
}

}  // namespace

QtCanvas::QtCanvas(int widthTwips, int heightTwips, QColor background)
    : image_(px(widthTwips), px(heightTwips), QImage::Format_RGB32), background_(background) {
    image_.fill(background_);
}

QtCanvas::~QtCanvas() = default;

QtCanvas::Batch::Batch(QtCanvas& canvas) : canvas_(canvas) {
    // Only the outermost Batch opens the painter; nested ones only raise the depth.
    if (canvas_.batchDepth_++ == 0)
        canvas_.batchPainter_ = std::make_unique<QPainter>(&canvas_.image_);
}

QtCanvas::Batch::~Batch() {
    if (--canvas_.batchDepth_ > 0)
        return;
    // The painter ends before the owner is told, so the image is finished when the owner hears of
    // the change, and the owner hears only if something was drawn.
    canvas_.batchPainter_.reset();
    if (canvas_.batchChanged_) {
        canvas_.batchChanged_ = false;
        canvas_.changed();
    }
}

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
    // The result is clipped to the image because the padded areas of lines and texts may reach
    // past its edges. The area is then reset, so each change is reported once.
    const QRect area = changedArea_ & image_.rect();
    changedArea_ = QRect();
    return area;
}

void QtCanvas::clear() {
    lastLine_.reset();
    texts_.clear();
    paint([this](QPainter& painter) {
        // Source mode writes the background exactly as it is instead of blending it over the old
        // pixels. The mode is restored because a batch's painter goes on to draw later shapes.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(image_.rect(), background_);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return image_.rect();
    });
}

void QtCanvas::line(double x1, double y1, double x2, double y2, int penWidth, Rgb colour) {
    const LineDrawing drawing{x1, y1, x2, y2, penWidth, colour};
    // An identical line straight after the last one would change no pixel, so it is neither drawn
    // nor reported. Every other kind of drawing resets lastLine_, so only lines drawn one after
    // another are compared.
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
        return QRectF(from, to).normalized().toAlignedRect().adjusted(-reach, -reach, reach, reach);
    });
}

void QtCanvas::fillBox(double x1, double y1, double x2, double y2, Rgb colour) {
    lastLine_.reset();
    const QRectF covered = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    // Anchors and the box are compared in twips. A text whose top-left point lies in the box is
    // dropped whole, and its former area is marked for repainting.
    std::erase_if(texts_, [&](const TextDrawing& text) {
        const bool gone = covered.contains(text.x, text.y);
        if (gone)
            changedArea_ |= textArea(text);
        return gone;
    });
    paint([&](QPainter& painter) {
        const QRectF box = QRectF(toPixels(x1, y1), toPixels(x2, y2)).normalized();
        painter.fillRect(box, toQColor(colour));
        return box.toAlignedRect().adjusted(-1, -1, 1, 1);
    });
}

void QtCanvas::text(double x, double y, const std::string& text, Rgb colour) {
    lastLine_.reset();
    // A new text in the place of an old one replaces it.
    std::erase_if(texts_, [&](const TextDrawing& old) {
        // Anchors must be exactly equal, so a text one twip away stands beside the old one.
        const bool replaced = old.x == x && old.y == y;
        if (replaced)
            changedArea_ |= textArea(old);
        return replaced;
    });
    texts_.push_back({x, y, latin1(text), toQColor(colour), 0, {}, {}, {}});
    changedArea_ |= textArea(texts_.back());
    // Texts do not touch the image, so no painter is needed. Inside a batch, the change is
    // reported when the batch ends.
    if (batchPainter_) {
        batchChanged_ = true;
        return;
    }
    changed();
}

qreal QtCanvas::textWidth(const TextDrawing& drawing, const QFont& font,
                          const QFontMetricsF& metrics) {
    // The width is measured again only when asked for in a font other than the cached one.
    if (drawing.widthFont != font) {
        drawing.width = metrics.horizontalAdvance(drawing.text);
        drawing.widthFont = font;
    }
    return drawing.width;
}

QRect QtCanvas::textArea(const TextDrawing& drawing) const {
    const QPointF topLeft = toPixels(drawing.x, drawing.y);
    // The drawn size's height, measured again only for another font.
    const QFont font = canvasFont(1.0);
    if (!drawnFont_ || *drawnFont_ != font) {
        drawnFont_ = font;
        drawnFontHeight_ = QFontMetricsF(font).height();
    }
    const QFontMetricsF metrics(font);
    return QRectF(topLeft, QSizeF(textWidth(drawing, font, metrics), drawnFontHeight_))
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

void QtCanvas::layOut(const TextDrawing& drawing, const QFont& font, qreal width) {
    if (drawing.layout && drawing.layoutFont == font)
        return;
    // One line of plain text, left and top aligned, unclipped: laid out as QPainter::drawText
    // lays it out, so that the same glyphs stand in the same places.
    drawing.layout = std::make_shared<QTextLayout>(drawing.text, font);
    drawing.layoutFont = font;
    QTextLayout& layout = *drawing.layout;
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::ManualWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
}

void QtCanvas::paintTexts(QPainter& painter, QPointF origin, double scaleX, double scaleY,
                          const QRect& exposed) const {
    if (texts_.empty())
        return;
    painter.save();
    // The transform is reset so that glyphs are drawn in a font sized for the display, not
    // stretched. For example, a text 300 twips in is at pixel 20, so at scale 2 from origin 10 it
    // lands at 50.
    painter.resetTransform();
    const QFont font = canvasFont(std::min(scaleX, scaleY));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal height = metrics.height();
    for (const TextDrawing& drawing : texts_) {
        const QPointF pixels = toPixels(drawing.x, drawing.y);
        const QRectF place(origin.x() + pixels.x() * scaleX, origin.y() + pixels.y() * scaleY,
                           textWidth(drawing, font, metrics) + 2, height + 2);
        if (!place.intersects(exposed))
            continue;
        painter.setPen(drawing.colour);
        layOut(drawing, font, place.width());
        // The layout is cached per font in the record, so repaints at the same size reuse the same
        // glyph positions.
        drawing.layout->lineAt(0).draw(&painter, place.topLeft());
    }
    painter.restore();
}

void QtCanvas::changed() {
    if (onChange_)
        onChange_();
}

}  // namespace bremora::gui
