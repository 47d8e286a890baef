/*
 * Shows a decoded map image at its natural size and paints a list of recorded drawings over it,
 * with drawing coordinates in twips converted to pixels only when painted. loadImage hands the
 * path to the loader; when a non-null image comes back it replaces the old one, erases the
 * drawings, resizes the widget and repaints, while a null image leaves the picture as it was. The
 * MapCanvas calls each append one record through add, which schedules a repaint, and paintEvent
 * replays every record over the image on each paint. Mouse moves are reported back in twips.
 */
#include "gui/graphs/map_picture.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "gui/graphs/canvas_units.h"
#include "gui/graphs/twips.h"
#include "gui/program/latin1.h"

namespace bremora::gui {

namespace {

QFont mapTextFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

}  // namespace

// Mouse tracking makes mouseMoveEvent fire with no button held, so the position is reported on
// hover; the opaque-paint attribute is possible because paintEvent covers every exposed pixel
// itself.
MapPicture::MapPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture1");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(mapTextFont());
}

void MapPicture::loadImage(const QString& path, std::function<void(bool loaded)> done) {
    // No scaled size is asked for, so the widget can be resized to the image below and one widget
    // pixel stays one image pixel.
    loader_.load(path, QSize(), [this, done = std::move(done)](QImage loaded) {
        if (loaded.isNull()) {
            done(false);
            return;
        }
        image_ = std::move(loaded);
        // The drawings belong to the replaced image, so they go with it.
        drawings_.clear();
        resize(image_.size());
        update();
        done(true);
    });
}

int MapPicture::widthTwips() const {
    // For example, an 800-pixel-wide image is 12000 twips wide.
    return image_.width() * kTwipsPerPixel;
}

int MapPicture::heightTwips() const {
    return image_.height() * kTwipsPerPixel;
}

void MapPicture::clear() {
    drawings_.clear();
    update();
}

void MapPicture::add(Drawing drawing) {
    drawings_.push_back(std::move(drawing));
    update();
}

void MapPicture::line(double x1, double y1, double x2, double y2, int penWidth, Rgb colour) {
    add({Kind::Line, x1, y1, x2, y2, penWidth, colour, {}});
}

void MapPicture::fillBox(double x1, double y1, double x2, double y2, Rgb colour) {
    add({Kind::Box, x1, y1, x2, y2, 0, colour, {}});
}

void MapPicture::text(double x, double y, const std::string& text, Rgb colour) {
    add({Kind::Text, x, y, 0, 0, 0, colour, latin1(text)});
}

void MapPicture::circle(double centreX, double centreY, double radius, int penWidth, Rgb colour) {
    add({Kind::Circle, centreX, centreY, radius, 0, penWidth, colour, {}});
}

void MapPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    // Grey covers any exposed area the image does not reach, such as the whole widget before a
    // first load; drawImage then copies only the exposed part of the image, at the same position.
    painter.fillRect(exposed, QColor(128, 128, 128));
    painter.drawImage(exposed.topLeft(), image_, exposed);
    painter.setFont(font());
    for (const Drawing& d : drawings_) {
        QPen pen(toQColor(d.colour));
        pen.setWidth(d.penWidth);
        painter.setPen(pen);
        switch (d.kind) {
            case Kind::Line:
                painter.drawLine(toPixels(d.x1, d.y1), toPixels(d.x2, d.y2));
                break;
            case Kind::Box:
                // Normalized so that a box given with its corners in either order still fills.
                painter.fillRect(QRectF(toPixels(d.x1, d.y1), toPixels(d.x2, d.y2)).normalized(),
                                 toQColor(d.colour));
                break;
            case Kind::Text: {
                // Top-left at the point, no background: the map shows through.
                const QPointF topLeft = toPixels(d.x1, d.y1);
                // The 1000 by 100 pixel rectangle only anchors the text's top-left corner and
                // gives one line of room.
                painter.drawText(QRectF(topLeft, QSizeF(1000, 100)), Qt::AlignLeft | Qt::AlignTop,
                                 d.text);
                break;
            }
            case Kind::Circle: {
                // The radius is kept in twips in x2; for example, 150 twips is a 10-pixel radius.
                // Without a brush, only the outline is drawn.
                const double r = d.x2 / kTwipsPerPixel;
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(toPixels(d.x1, d.y1), r, r);
                break;
            }
        }
    }
}

void MapPicture::mouseMoveEvent(QMouseEvent* event) {
    if (onMove_) {
        const QPointF at = event->position();
        // For example, the pointer at pixel (20, 4) is reported as (300, 60) twips.
        onMove_(at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel);
    }
    QWidget::mouseMoveEvent(event);
}

}  // namespace bremora::gui
