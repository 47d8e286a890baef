/*
 * Adapts the core's StationRows to a Qt table view: refresh pulls the form's current rows, sort
 * reorders them in the core, and data asks for one cell's text only when the view needs it. Both
 * refresh and sort keep the model's shape whenever the row count is unchanged; only a different
 * count resets the model.
 */
#include "gui/widgets/station_table_model.h"

#include "gui/program/latin1.h"

namespace bremora::gui {

StationTableModel::StationTableModel(QObject* parent)
    : QAbstractTableModel(parent), rows_(std::make_unique<StationRows>()) {}

StationTableModel::~StationTableModel() = default;

void StationTableModel::refresh(StationsForm& form) {
    // gather() must run before fill(), and its result, compared with the rows held, chooses
    // between a layout change and a full reset.
    if (form.gather() == rows_->size()) {
        // Same rows, new figures and order: the view keeps its scroll position.
        Q_EMIT layoutAboutToBeChanged();
        form.fill(*rows_);
        Q_EMIT layoutChanged();
        return;
    }
    // A different count means the view must drop every row and index it holds, so this fill sits
    // inside a reset.
    beginResetModel();
    form.fill(*rows_);
    endResetModel();
}

int StationTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_->size());
}

int StationTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kStationColumns;
}

QVariant StationTableModel::data(const QModelIndex& index, int role) const {
    // A row at or past the count returns an empty value, so a stale index shows an empty cell.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const auto column = static_cast<StationColumn>(index.column());
    if (role == Qt::DisplayRole)
        return latin1(rows_->cellText(static_cast<std::size_t>(index.row()), column));
    if (role == Qt::TextAlignmentRole) {
        // The three text columns read from the left; every figure column aligns right so that
        // digits line up.
        const bool text = column == StationColumn::Station || column == StationColumn::Path ||
                          column == StationColumn::Advice;
        return QVariant::fromValue(Qt::AlignVCenter | (text ? Qt::AlignLeft : Qt::AlignRight));
    }
    return {};
}

QVariant StationTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers, roles other than display, and sections outside the columns all go to the
    // base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kStationColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromLatin1(stationColumnTitle(static_cast<StationColumn>(section)));
}

void StationTableModel::sort(int column, Qt::SortOrder order) {
    // A column of -1 or past the last is ignored, and the order stays as it was.
    if (column < 0 || column >= kStationColumns)
        return;
    Q_EMIT layoutAboutToBeChanged();
    rows_->sort(static_cast<StationColumn>(column), order == Qt::DescendingOrder);
    Q_EMIT layoutChanged();
}

}  // namespace bremora::gui
