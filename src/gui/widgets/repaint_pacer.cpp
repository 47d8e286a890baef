/*
 * Collects widgets to repaint and PacedLists to apply, and serves both from one single-shot frame
 * timer. markDirty and schedule record their target once each and start the timer if it is idle.
 * startFrame picks the wait from how soon after the last frame the first change of a new frame
 * came. flush, run by the timer or called directly, applies the lists' changes before painting, so
 * the repaint shows the new rows.
 */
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
        // The default clock: steady, in milliseconds.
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
        // A widget once marked whole stays whole, and a new whole mark makes it whole; otherwise
        // the areas are joined into their bounding rectangle.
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
    // Only the first change of a frame sets its timing.
    if (frame_.isActive())
        return;
    // With no earlier frame the change counts as coming after a pause.
    const qint64 sinceFrame = lastFrameMs_ ? nowMs_() - *lastFrameMs_ : kStreamGapMs;
    streak_ = sinceFrame < kStreamGapMs ? streak_ + 1 : 0;
    qint64 wait = kFrameIntervalMs;
    // The frames then come about the busy interval apart. A change 10 ms after the last frame
    // waits 240 ms, and one 230 ms after it still waits the normal 40 ms.
    if (streak_ >= kStreamFrames)
        wait = std::max<qint64>(kFrameIntervalMs, kBusyFrameIntervalMs - sinceFrame);
    frame_.start(static_cast<int>(wait));
}

void RepaintPacer::flushMarked() {
    if (!dirty_.empty() || !lists_.empty())
        flush();
}

void RepaintPacer::flush() {
    // Stopped so that a direct call does not leave the timer to fire again with nothing to do.
    frame_.stop();
    lastFrameMs_ = nowMs_();
    // Lists are applied first: their changes mark the views they touch before the painting below.
    for (PacedList* list : lists_)
        list->applyPending();
    lists_.clear();
    // Painted here and now: the last widget is repainted at once, and with it every
    // widget marked before it in the same window. Asking for an update alone would post
    // an event and wake the event loop once more for it.
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
        const Dirty& d = dirty_[i];
        const bool last = i + 1 == dirty_.size();
        if (d.area.isEmpty()) {
            last ? d.widget->repaint() : d.widget->update();
        } else {
            last ? d.widget->repaint(d.area) : d.widget->update(d.area);
        }
    }
    dirty_.clear();
}

}  // namespace bremora::gui
