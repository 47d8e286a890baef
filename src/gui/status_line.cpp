#include "gui/status_line.h"

#include <QPainter>

#include "gui/latin1.h"
#include "gui/repaint_pacer.h"

namespace bremora::gui {

StatusLine::StatusLine(QWidget* parent, RepaintPacer& pacer) : QWidget(parent), pacer_(pacer) {
    // The line paints its whole face, so nothing beneath it is repainted.
    setAttribute(Qt::WA_OpaquePaintEvent);
    shown_.setTextFormat(Qt::PlainText);
    shown_.setPerformanceHint(QStaticText::AggressiveCaching);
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
    // Texts from the air are plain text: drawn as they are, never read as markup, on one
    // line: line ends and other blanks show as spaces.
    QString shown = latin1(text_);
    for (QChar& c : shown) {
        if (c.isSpace())
            c = u' ';
    }
    shown_.setText(shown);
    pacer_.markDirty(this);
}

QString StatusLine::text() const {
    return latin1(text_);
}

void StatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setClipRect(rect());
    const qreal top = (height() - fontMetrics().height()) / 2.0;
    painter.drawStaticText(QPointF(0, top), shown_);
}

}  // namespace bremora::gui
