#include "gui/widgets/status_line.h"

#include <QEvent>
#include <QPainter>

#include "gui/program/latin1.h"
#include "gui/widgets/repaint_pacer.h"

namespace bremora::gui {

StatusLine::StatusLine(QWidget* parent, RepaintPacer& pacer) : QWidget(parent), pacer_(pacer) {
    // The line paints its whole face, so nothing beneath it is repainted.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusLine::setText(const std::string& text) {
    if (text == text_ || (hold_ && hold_->holding()))
        return;
    show(text);
}

void StatusLine::setLastingText(const std::string& text, const Clock& clock) {
    hold_.emplace(clock);
    hold_->hold();
    if (text != text_)
        show(text);
}

void StatusLine::show(const std::string& text) {
    text_.assign(text);
    pacer_.markDirty(this);
}

QString StatusLine::text() const {
    return latin1(text_);
}

void StatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor background = palette().color(QPalette::Window);
    const QColor pen = palette().color(QPalette::WindowText);
    if (!glyphs_)
        glyphs_.emplace(font());
    // Texts from the air are plain text: drawn as they are, never read as markup, on one
    // line: line ends and other control characters show as blanks.
    const qreal top = (height() - glyphs_->height()) / 2.0;
    const QPointF origin(0, top + glyphs_->ascent());
    if (devicePixelRatio() == 1.0) {
        if (!image_.hasLook(size(), background, pen))
            image_.setLook(*glyphs_, size(), background, pen, origin, width());
        painter.drawImage(0, 0, image_.image(text_));
        return;
    }
    // A screen of several device pixels to the pixel draws the glyphs at its own size.
    painter.fillRect(rect(), background);
    painter.setPen(pen);
    painter.setClipRect(rect());
    glyphs_->draw(painter, origin, text_, width());
}

void StatusLine::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        image_.forgetLook();
        glyphs_.reset();
    }
    QWidget::changeEvent(event);
}

}  // namespace bremora::gui
