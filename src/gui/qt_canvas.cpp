#include "gui/qt_canvas.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include "gui/twips.h"

namespace bremora::gui {

namespace {
QColor toQColor(Rgb colour) {
    return QColor(colour.r, colour.g, colour.b);
}
QPointF toPixels(double x, double y) {
    return QPointF(x / kTwipsPerPixel, y / kTwipsPerPixel);
}
}  // namespace

QtCanvas::QtCanvas(int widthTwips, int heightTwips, QColor background)
    : image_(px(widthTwips), px(heightTwips), QImage::Format_RGB32), background_(background) {
    image_.fill(background_);
}

void QtCanvas::clear() {
    lastLine_.reset();
    image_.fill(background_);
    changed();
}

void QtCanvas::line(double x1, double y1, double x2, double y2, int penWidth, Rgb colour) {
    const LineDrawing drawing{x1, y1, x2, y2, penWidth, colour};
    if (lastLine_ == drawing)
        return;
    lastLine_ = drawing;
    QPainter painter(&image_);
    QPen pen(toQColor(colour));
    pen.setWidth(penWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(toPixels(x1, y1), toPixels(x2, y2));
    changed();
}

void QtCanvas::fillBox(double x1, double y1, double x2, double y2, Rgb colour) {
    lastLine_.reset();
    QPainter painter(&image_);
    painter.fillRect(QRectF(toPixels(x1, y1), toPixels(x2, y2)).normalized(), toQColor(colour));
    changed();
}

void QtCanvas::text(double x, double y, const std::string& text, Rgb colour) {
    lastLine_.reset();
    QPainter painter(&image_);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(toQColor(colour));
    const QPointF topLeft = toPixels(x, y);
    painter.drawText(QRectF(topLeft, QSizeF(60, 14)), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    changed();
}

void QtCanvas::changed() {
    if (onChange_)
        onChange_();
}

}  // namespace bremora::gui
