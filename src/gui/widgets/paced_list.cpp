/*
 * Queues changes to a LineList as Change records and, when the pacer calls applyPending, folds
 * runs of them into single model operations. Runs of appends become one dropTopAndAppend, inserts
 * at consecutive rows one insertLines, and a Clear with the appends after it one replaceAll. Sets
 * are applied one by one. Every queued change schedules this list with the pacer. pending_ and
 * batch_ are reused from frame to frame, with used_ counting the live entries, so their strings
 * keep their storage.
 */
#include "gui/widgets/paced_list.h"

#include <algorithm>
#include <span>

#include "gui/widgets/line_list.h"
#include "gui/widgets/repaint_pacer.h"

namespace bremora::gui {

PacedList::PacedList(LineList* list, RepaintPacer& pacer, bool followNewest)
    : list_(list), pacer_(pacer), followNewest_(followNewest) {}

void PacedList::append(const std::string& line, bool dropOldest) {
    add(dropOldest ? Kind::AppendDroppingOldest : Kind::Append, 0, line);
}

void PacedList::insert(int row, const std::string& line) {
    add(Kind::Insert, row, line);
}

void PacedList::set(int row, const std::string& line) {
    // The common case of a probe whose line reads as before: nothing to do at all.
    if (used_ == 0 && row >= 0 && row < list_->count() && list_->lines().line(row) == line)
        return;
    add(Kind::Set, row, line);
}

void PacedList::replaceAll(const std::vector<std::string>& lines) {
    // Earlier changes are overtaken by the new contents.
    used_ = 0;
    const LineListModel& shown = list_->lines();
    // Unchanged contents queue nothing. Because the queue was already emptied, any earlier queued
    // changes are dropped as well.
    if (static_cast<int>(lines.size()) == shown.count()) {
        bool same = true;
        for (std::size_t row = 0; same && row < lines.size(); ++row)
            same = shown.line(static_cast<int>(row)) == lines[row];
        if (same)
            return;
    }
    // Queued as a Clear and its appends, which applyContents turns into one replaceAll.
    add(Kind::Clear, 0, {});
    for (const std::string& line : lines)
        add(Kind::Append, 0, line);
}

void PacedList::add(Kind kind, int row, const std::string& line) {
    // The vector grows only when every slot is in use; otherwise a slot is reused and assign keeps
    // its string's room.
    if (used_ == pending_.size()) {
        pending_.push_back({kind, row, line});
    } else {
        Change& change = pending_[used_];
        change.kind = kind;
        change.row = row;
        change.line.assign(line);
    }
    ++used_;
    // Scheduled on every change; the pacer keeps each list once.
    pacer_.schedule(this);
}

void PacedList::toBatch(std::size_t at, const std::string& line) {
    // Callers fill the batch from 0 upward, so `at` is at most its size.
    if (at == batch_.size()) {
        batch_.push_back(line);
    } else {
        batch_[at].assign(line);
    }
}

std::size_t PacedList::applyAppends(std::size_t first) {
    // Lines appended and dropped again within the frame never reach the list.
    int drops = 0;
    std::size_t end = first;
    // Both kinds of append make one run; any other kind ends it.
    for (; end < used_; ++end) {
        const Kind kind = pending_[end].kind;
        if (kind == Kind::AppendDroppingOldest) {
            ++drops;
        } else if (kind != Kind::Append) {
            break;
        }
    }
    const int shown = list_->count();
    // Drops take shown lines first. With 2 lines shown and a run of five appends of which four
    // drop, both shown lines go and the run's first 2 lines are skipped, leaving its last 3, as
    // applying them one by one would.
    const int dropShown = std::min(drops, shown);
    // Drops beyond the shown lines take the run's earliest lines, at most the whole run.
    const std::size_t dropNew = std::min(static_cast<std::size_t>(drops - dropShown), end - first);
    std::size_t lines = 0;
    for (std::size_t i = first + dropNew; i < end; ++i)
        toBatch(lines++, pending_[i].line);
    list_->lines().dropTopAndAppend(dropShown, std::span(batch_.data(), lines));
    return end;
}

std::size_t PacedList::applyInserts(std::size_t first) {
    // Inserts each at the row after the one before (new probing stations, each taking
    // the next row) reach the list as one insertion.
    const int row = std::clamp(pending_[first].row, 0, list_->count());
    std::size_t end = first;
    std::size_t lines = 0;
    for (; end < used_ && pending_[end].kind == Kind::Insert &&
           (end == first || pending_[end].row == row + static_cast<int>(lines));
         ++end)
        toBatch(lines++, pending_[end].line);
    list_->lines().insertLines(row, std::span(batch_.data(), lines));
    return end;
}

std::size_t PacedList::applyContents(std::size_t first) {
    // The run starts after the Clear; a Clear with no appends after it gives an empty list.
    std::size_t end = first + 1;
    std::size_t lines = 0;
    for (; end < used_ && pending_[end].kind == Kind::Append; ++end)
        toBatch(lines++, pending_[end].line);
    list_->lines().replaceAll(std::span(batch_.data(), lines));
    return end;
}

void PacedList::applyPending() {
    if (used_ == 0)
        return;
    bool appended = false;
    LineListModel& lines = list_->lines();
    // Each run's apply returns the index after its run, so those cases continue past the
    // increment; only a Set reaches it.
    for (std::size_t i = 0; i < used_;) {
        Change& change = pending_[i];
        switch (change.kind) {
            case Kind::Append:
            case Kind::AppendDroppingOldest:
                i = applyAppends(i);
                appended = true;
                continue;
            case Kind::Clear:
                i = applyContents(i);
                continue;
            case Kind::Insert:
                i = applyInserts(i);
                continue;
            case Kind::Set:
                // A Set for a row outside the list is ignored by setLine.
                lines.setLine(change.row, change.line);
                break;
        }
        ++i;
    }
    used_ = 0;
    // Only a frame that appended moves the selection, and then to the last row.
    if (followNewest_ && appended && list_->count() > 0)
        list_->setCurrentRow(list_->count() - 1);
}

}  // namespace bremora::gui
