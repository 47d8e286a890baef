/*
 * Queues list-box changes and replays them on a QListWidget when the pacer calls applyPending.
 * append, insert, set and replaceAll each record a Change through add, which reuses slots in
 * pending_ and schedules this list with the pacer. used_ counts the live slots; applyPending runs
 * them in order, resets used_ to zero, and with followNewest_ selects the last row after any
 * append.
 */
#include "gui/paced_list.h"

#include <QListWidget>

#include "gui/latin1.h"
#include "gui/repaint_pacer.h"

namespace bremora::gui {

namespace {}  // namespace

PacedList::PacedList(QListWidget* list, RepaintPacer& pacer, bool followNewest)
    : list_(list), pacer_(pacer), followNewest_(followNewest) {}

void PacedList::append(const std::string& line, bool dropOldest) {
    add(dropOldest ? Kind::AppendDroppingOldest : Kind::Append, 0, line);
}

void PacedList::insert(int row, const std::string& line) {
    add(Kind::Insert, row, line);
}

void PacedList::set(int row, const std::string& line) {
    add(Kind::Set, row, line);
}

void PacedList::replaceAll(const std::vector<std::string>& lines) {
    // Earlier changes are overtaken by the new contents.
    used_ = 0;
    // The Clear change empties the widget first, so the appends after it rebuild the list; for
    // example lines {"a","b"} leave used_ at 3.
    add(Kind::Clear, 0, {});
    for (const std::string& line : lines)
        add(Kind::Append, 0, line);
}

void PacedList::add(Kind kind, int row, const std::string& line) {
    // Slots past used_ still hold old Changes; one is overwritten in place so its string reuses
    // its capacity, and the vector grows only when every slot is in use.
    if (used_ == pending_.size()) {
        pending_.push_back({kind, row, line});
    } else {
        Change& change = pending_[used_];
        change.kind = kind;
        change.row = row;
        change.line.assign(line);
    }
    ++used_;
    pacer_.schedule(this);
}

void PacedList::applyPending() {
    if (used_ == 0)
        return;
    bool appended = false;
    for (std::size_t i = 0; i < used_; ++i) {
        const Change& change = pending_[i];
        switch (change.kind) {
            case Kind::AppendDroppingOldest:
                // An empty list has no top line to drop, so the line is only appended.
                if (list_->count() > 0)
                    delete list_->takeItem(0);
                [[fallthrough]];
            case Kind::Append:
                list_->addItem(latin1(change.line));
                appended = true;
                break;
            case Kind::Insert:
                list_->insertItem(change.row, latin1(change.line));
                break;
            case Kind::Set:
                if (QListWidgetItem* item = list_->item(change.row))
                    item->setText(latin1(change.line));
                break;
            case Kind::Clear:
                list_->clear();
                break;
        }
    }
    used_ = 0;
    // Only appends move the selection; an insert, set or clear alone leaves the current row as it
    // is.
    if (followNewest_ && appended && list_->count() > 0) {
        list_->setCurrentRow(list_->count() - 1);
        list_->scrollToItem(list_->currentItem());
    }
}

}  // namespace bremora::gui
