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

bool StatusLine::held() {
    if (!hold_)
        return false;
    if (hold_->holding())
        return true;
    hold_.reset();
    return false;
}

void StatusLine::setText(const std::string& text) {
    if ((!framePending_ && text == text_) || held())
        return;
    show(text);
}

void StatusLine::setFrame(const FrameStatusText& frame) {
    if (held())
        return;
    frame_ = frame;
    framePending_ = true;
    pacer_.markDirty(this);
}

void StatusLine::setLastingText(const std::string& text, const Clock& clock) {
    hold_.emplace(clock);
    hold_->hold();
    if (framePending_ || text != text_)
        show(text);
}

void StatusLine::show(const std::string& text) {
    framePending_ = false;
    text_.assign(text);
    pacer_.markDirty(this);
}

void StatusLine::writeFrame() const {
    if (!framePending_)
        return;
    framePending_ = false;
    frame_.write(text_);
}

QString StatusLine::text() const {
    writeFrame();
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
    writeFrame();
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
