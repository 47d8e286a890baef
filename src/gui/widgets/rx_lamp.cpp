/*
 * A sunken framed panel placed from twip coordinates with an "RX" caption, whose palette
 * background shows whether it is lit. setLit touches the palette only when the state flips.
 */
#include "gui/widgets/rx_lamp.h"

#include <QLabel>

#include "gui/graphs/graph_panel.h"
#include "gui/graphs/twips.h"

namespace bremora::gui {

RxLamp::RxLamp(QWidget* parent, QRect placeTwips) : QFrame(parent) {
    setObjectName("Picture2");
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setGeometry(twipRect(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height()));
    // Needed for the palette's Window colour to be painted as the background.
    setAutoFillBackground(true);
    paint(false);
    makeCaption(this, QStringLiteral("RX"), QRect(0, 0, placeTwips.width(), 255))
        ->setObjectName("Label3");
}

void RxLamp::setLit(bool lit) {
    if (lit != lit_)
        paint(lit);
}

void RxLamp::paint(bool lit) {
    // The constructor also goes through here, so the stored state and the colour start out
    // matching.
    lit_ = lit;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, lit ? QColor(0, 255, 0) : QColor(192, 192, 192));
    setPalette(palette);
}

}  // namespace bremora::gui
