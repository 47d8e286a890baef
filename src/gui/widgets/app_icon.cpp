/*
 * Draws the logo into a transparent square pixmap of any pixel size, scaling every shape and the
 * pen by that size, and gathers five such pixmaps into one icon so that it offers a drawn image at
 * each of those sizes.
 */
#include "gui/widgets/app_icon.h"

#include <QPainter>

namespace bremora::gui {

QPixmap logoPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(192, 192, 192));
    // The outline widens with the size: 1 pixel at 16, 4 pixels at 64.
    painter.setPen(QPen(QColor(64, 64, 64), size / 16.0));
    painter.drawRoundedRect(QRectF(size * 0.05, size * 0.05, size * 0.9, size * 0.9), size * 0.15,
                            size * 0.15);
    // Three load bars in the load colours.
    const QColor bars[] = {QColor(0, 255, 0), QColor(255, 255, 0), QColor(255, 0, 0)};
    const double heights[] = {0.3, 0.5, 0.7};
    for (int i = 0; i < 3; ++i) {
        // The bars start at 20% of the width and step by 22%; each is 16% wide, so a 6% gap
        // separates them and the last ends at 80%.
        const double x = size * (0.2 + 0.22 * i);
        const double h = size * heights[i];
        // All bars stand on one floor at 85% of the height and rise by their own height from it.
        painter.fillRect(QRectF(x, size * 0.85 - h, size * 0.16, h), bars[i]);
    }
    return pixmap;
}

QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 22, 32, 48, 64})
        icon.addPixmap(logoPixmap(size));
    return icon;
}

}  // namespace bremora::gui
