/*
 * Gathers widget repaint requests and pending list changes, then on a single-shot frame timer
 * applies the lists' changes and repaints each marked widget once. The first mark or schedule in a
 * frame starts the timer, and later ones in the same frame only merge into what is waiting.
 */
#include "gui/repaint_pacer.h"

#include <QWidget>
#include <algorithm>

#include "gui/paced_list.h"

namespace bremora::gui {

RepaintPacer::RepaintPacer(QObject* parent) : QObject(parent) {
    // Being single-shot, the timer runs only while something waits, and markDirty or schedule
    // starts it again.
    frame_.setSingleShot(true);
    frame_.setInterval(kFrameIntervalMs);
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
    if (!frame_.isActive())
        frame_.start();
}

void RepaintPacer::schedule(PacedList* list) {
    if (std::find(lists_.begin(), lists_.end(), list) == lists_.end())
        lists_.push_back(list);
    if (!frame_.isActive())
        frame_.start();
}

void RepaintPacer::flush() {
    // A direct call stops the timer, so the timeout does not repeat the work.
    frame_.stop();
    // Lists are applied before the widgets repaint, so each repaint shows the new content.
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
