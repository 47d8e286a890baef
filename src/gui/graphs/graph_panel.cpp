/*
 * Draws a main-window graph: a sunken frame whose content is a QtCanvas image scaled to the
 * panel's current size, with the canvas's texts and the fixed red lines on top. Each drawing on
 * the canvas yields a changed area, which changedArea maps from image pixels into panel pixels.
 * The constructor repaints that area at once; paceRepaints replaces this with a pacer that gathers
 * dirty areas. paintEvent does the inverse mapping and copies only the requested part of the
 * image.
 */
#include "gui/graphs/graph_panel.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include "gui/graphs/twips.h"
#include "gui/widgets/repaint_pacer.h"

namespace bremora::gui {

QLabel* makeCaption(QWidget* parent, const QString& text, QRect placeTwips) {
    auto* label = new QLabel(text, parent);
    // Plain text, so a caption is never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(
        twipRect(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height()));
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    palette.setColor(QPalette::WindowText, QColor(128, 64, 0));
    label->setPalette(palette);
    QFont font = label->font();
    font.setPixelSize(10);
    label->setFont(font);
    return label;
}

GraphPanel::GraphPanel(QWidget* parent, const QString& objectName, QRect placeTwips,
                       const Decorations& decorations)
    : QFrame(parent),
      canvas_(placeTwips.width(), placeTwips.height(), QColor(192, 192, 192)),
      redLines_(decorations.redLinesTwips) {
    setObjectName(objectName);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    // The frame and the canvas image cover the whole panel: nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(twipRect(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height()));
    // The pixel size at placement; drawingScaleX and drawingScaleY compare the current size with
    // it.
    designSize_ = size();
    // Until paceRepaints is called, each change repaints straight away.
    canvas_.setOnChange([this] { update(changedArea()); });
    if (!decorations.caption.isEmpty()) {
        caption_ =
            makeCaption(this, decorations.caption, QRect(0, 0, decorations.captionWidthTwips, 255));
    }
    if (!decorations.cornerMark.isEmpty()) {
        auto* mark = new QLabel(decorations.cornerMark, this);
        mark->setTextFormat(Qt::PlainText);
        mark->move(px(decorations.cornerMarkTwips.x()), px(decorations.cornerMarkTwips.y()) - 6);
        QPalette palette = mark->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        mark->setPalette(palette);
    }
}

double GraphPanel::drawingScaleX() const {
    return static_cast<double>(width()) / designSize_.width();
}

double GraphPanel::drawingScaleY() const {
    return static_cast<double>(height()) / designSize_.height();
}

void GraphPanel::paceRepaints(RepaintPacer& pacer) {
    canvas_.setOnChange([this, &pacer] {
        // Drawings wholly off the picture change nothing to repaint.
        if (const QRect area = changedArea(); !area.isEmpty())
            pacer.markDirty(this, area);
    });
}

QRect GraphPanel::changedArea() {
    const QRect area = canvas_.takeChangedArea();
    if (area.isEmpty())
        return area;
    // The drawing's pixels as the grown panel shows them, whole pixels around them.
    const QRectF shown(area.x() * drawingScaleX(), area.y() * drawingScaleY(),
                       area.width() * drawingScaleX(), area.height() * drawingScaleY());
    // Example: at scale 1.5, a changed 4x4 area at (10,10) becomes 6x6 at (15,15), then 8x8 at
    // (14,14) once grown by a pixel on each side, then shifted by the contents origin inside the
    // frame.
    return shown.toAlignedRect().adjusted(-1, -1, 1, 1).translated(contentsRect().topLeft());
}

void GraphPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.translate(contentsRect().topLeft());
    // The drawing is made at the drawn size and grows with the panel.
    const double scaleX = drawingScaleX();
    const double scaleY = drawingScaleY();
    painter.scale(scaleX, scaleY);
    // Only the part asked for: a new mark repaints its few pixels, not the graph.
    const QRectF asked = event->rect().translated(-contentsRect().topLeft());
    // The requested rectangle is taken back into image pixels and clipped to the image. For
    // example, at scale 2, a 10x10 request 20 pixels in from the contents origin becomes 5x5 at
    // (10,10).
    const QRect area = QRectF(asked.x() / scaleX, asked.y() / scaleY, asked.width() / scaleX,
                              asked.height() / scaleY)
                           .toAlignedRect() &
                       canvas_.image().rect();
    painter.drawImage(area.topLeft(), canvas_.image(), area);
    // Texts are painted after the image, so they lie on top of it.
    canvas_.paintTexts(painter, contentsRect().topLeft(), scaleX, scaleY, event->rect());
    QPen pen(QColor(255, 0, 0));
    pen.setWidth(1);
    painter.setPen(pen);
    // The red lines go under the same translation and scale, so they grow with the drawing; they
    // are not part of the canvas, so clearing it leaves them.
    for (const QLine& line : redLines_) {
        painter.drawLine(px(line.x1()), px(line.y1()), px(line.x2()), px(line.y2()));
    }
}

}  // namespace bremora::gui
