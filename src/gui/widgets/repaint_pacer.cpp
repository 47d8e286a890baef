#include "gui/widgets/repaint_pacer.h"

#include <QWidget>
#include <algorithm>
#include <chrono>
#include <utility>

#include "gui/widgets/paced_list.h"

namespace bremora::gui {

RepaintPacer::RepaintPacer(QObject* parent, std::function<qint64()> nowMs)
    : QObject(parent), nowMs_(std::move(nowMs)) {
    if (!nowMs_) {
        nowMs_ = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }
    frame_.setSingleShot(true);
    connect(&frame_, &QTimer::timeout, this, &RepaintPacer::flush);
    dirty_.reserve(8);
    lists_.reserve(4);
}

void RepaintPacer::markDirty(QWidget* widget, QRect area) {
    const auto marked = std::find_if(dirty_.begin(), dirty_.end(),
                                     [widget](const Dirty& d) { return d.widget == widget; });
    if (marked == dirty_.end()) {
        dirty_.push_back({widget, area});
    } else if (!marked->area.isEmpty()) {
        marked->area = area.isEmpty() ? QRect() : marked->area.united(area);
    }
    startFrame();
}

void RepaintPacer::schedule(PacedList* list) {
    if (std::find(lists_.begin(), lists_.end(), list) == lists_.end())
        lists_.push_back(list);
    startFrame();
}

void RepaintPacer::startFrame() {
    if (frame_.isActive())
        return;
    const qint64 sinceFrame = lastFrameMs_ ? nowMs_() - *lastFrameMs_ : kStreamGapMs;
    streak_ = sinceFrame < kStreamGapMs ? streak_ + 1 : 0;
    qint64 wait = kFrameIntervalMs;
    if (streak_ >= kStreamFrames)
        wait = std::max<qint64>(kFrameIntervalMs, kBusyFrameIntervalMs - sinceFrame);
    frame_.start(static_cast<int>(wait));
}

void RepaintPacer::flush() {
    frame_.stop();
    lastFrameMs_ = nowMs_();
    for (PacedList* list : lists_)
        list->applyPending();
    lists_.clear();
    for (const Dirty& d : dirty_) {
        if (d.area.isEmpty()) {
            d.widget->update();
        } else {
            d.widget->update(d.area);
        }
    }
    dirty_.clear();
}

}  // namespace bremora::gui
