/*
 * Keeps the list's lines as a vector of byte strings and serves them to Qt views as a flat,
 * single-column model. It converts a line to a QString through latin1 only when a view asks for
 * display data. Each mutator brackets its change in the row removal, insertion or dataChanged
 * notifications for just the rows it touched, and sends none when nothing changed.
 */
#include "gui/widgets/line_list_model.h"

#include <algorithm>

#include "gui/program/latin1.h"

namespace bremora::gui {

int LineListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: no row has children.
    return parent.isValid() ? 0 : count();
}

QModelIndex LineListModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || row >= count() || column != 0 || parent.isValid())
        return {};
    return createIndex(row, column);
}

QVariant LineListModel::data(const QModelIndex& index, int role) const {
    // Only display text is served; other roles come back empty so views use their defaults.
    if (!index.isValid() || index.row() >= count() || role != Qt::DisplayRole)
        return {};
    return latin1(line(index.row()));
}

void LineListModel::dropTopAndAppend(int dropTop, std::span<const std::string> lines) {
    // A negative count drops nothing; one larger than the list drops every line.
    const int dropped = std::clamp(dropTop, 0, count());
    if (dropped > 0) {
        beginRemoveRows({}, 0, dropped - 1);
        lines_.erase(lines_.begin(), lines_.begin() + dropped);
        endRemoveRows();
    }
    if (lines.empty())
        return;
    // New rows run from the old count on: 5 lines after 10 are rows 10 to 14.
    beginInsertRows({}, count(), count() + static_cast<int>(lines.size()) - 1);
    lines_.insert(lines_.end(), lines.begin(), lines.end());
    endInsertRows();
}

void LineListModel::insertLine(int row, const std::string& line) {
    insertLines(row, std::span(&line, 1));
}

void LineListModel::insertLines(int row, std::span<const std::string> lines) {
    if (lines.empty())
        return;
    // A negative row inserts at the top, one past the end at the bottom.
    const int at = std::clamp(row, 0, count());
    beginInsertRows({}, at, at + static_cast<int>(lines.size()) - 1);
    lines_.insert(lines_.begin() + at, lines.begin(), lines.end());
    endInsertRows();
}

bool LineListModel::setLine(int row, const std::string& line) {
    // An equal text returns false and sends no signal.
    if (row < 0 || row >= count() || lines_[static_cast<std::size_t>(row)] == line)
        return false;
    lines_[static_cast<std::size_t>(row)] = line;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
    return true;
}

void LineListModel::replaceAll(std::span<const std::string> lines) {
    const int wanted = static_cast<int>(lines.size());
    // Shrinking first removes the trailing rows in one step, so the loop below compares only rows
    // that both lists have.
    if (wanted < count()) {
        beginRemoveRows({}, wanted, count() - 1);
        lines_.resize(lines.size());
        endRemoveRows();
    }
    // One signal for the run of changed lines between the first and the last change.
    int first = -1;
    int last = -1;
    // After any shrink count() is at most the new size, so lines[row] is always in range.
    for (int row = 0; row < count(); ++row) {
        std::string& line = lines_[static_cast<std::size_t>(row)];
        if (line != lines[static_cast<std::size_t>(row)]) {
            line = lines[static_cast<std::size_t>(row)];
            if (first < 0)
                first = row;
            last = row;
        }
    }
    if (first >= 0)
        emit dataChanged(index(first), index(last), {Qt::DisplayRole});
    if (wanted > count())
        dropTopAndAppend(0, lines.subspan(lines_.size()));
}

}  // namespace bremora::gui
