#pragma once
#include <QImage>
#include <QSize>
#include <QString>

namespace bremora::gui {

// Decodes a map image (BMP, JPEG, GIF, told apart by content) for the map windows. A
// large map takes seconds to decode, so pending events other than user input are let
// run every few tens of milliseconds while it is read: packets keep arriving and the
// timers keep time. A call made while another is decoding fails at once.
// `scaledSize`, when valid, decodes straight to that size where the format allows.
// A null image when the file cannot be decoded.
QImage readMapImage(const QString& path, QSize scaledSize = QSize());

}  // namespace bremora::gui
