#include "gui/repaint_pacer.h"

#include <QWidget>
#include <algorithm>

namespace bremora::gui {

RepaintPacer::RepaintPacer(QObject* parent) : QObject(parent) {
    frame_.setSingleShot(true);
    frame_.setInterval(kFrameIntervalMs);
    connect(&frame_, &QTimer::timeout, this, &RepaintPacer::flush);
    dirty_.reserve(8);
}

void RepaintPacer::markDirty(QWidget* widget) {
    if (std::find(dirty_.begin(), dirty_.end(), widget) == dirty_.end())
        dirty_.push_back(widget);
    if (!frame_.isActive())
        frame_.start();
}

void RepaintPacer::flush() {
    frame_.stop();
    for (QWidget* widget : dirty_)
        widget->update();
    dirty_.clear();
}

}  // namespace bremora::gui
