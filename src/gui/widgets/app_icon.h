#pragma once
#include <QIcon>
#include <QPixmap>

namespace bremora::gui {

// The program's logo, drawn at the asked size: a lit RX lamp with load bars.
QPixmap logoPixmap(int size);
QIcon appIcon();

}  // namespace bremora::gui
