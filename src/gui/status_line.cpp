#include "gui/status_line.h"

#include <QPainter>

#include "gui/latin1.h"
#include "gui/repaint_pacer.h"

namespace bremora::gui {

StatusLine::StatusLine(QWidget* parent, RepaintPacer& pacer) : QWidget(parent), pacer_(pacer) {
    // The line paints its whole face, so nothing beneath it is repainted.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusLine::setText(const std::string& text) {
    if (text == text_ || (hold_ && hold_->holding()))
        return;
    text_.assign(text);
    pacer_.markDirty(this);
}

void StatusLine::setLastingText(const std::string& text, const Clock& clock) {
    hold_.emplace(clock);
    hold_->hold();
    if (text == text_)
        return;
    text_.assign(text);
    pacer_.markDirty(this);
}

QString StatusLine::text() const {
    return latin1(text_);
}

void StatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    // Texts from the air are plain text: drawn as they are, never read as markup.
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

}  // namespace bremora::gui
