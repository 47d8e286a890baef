/*
 * Exposes a TextGrid as a read-only flat table model whose cells and horizontal headers are
 * centred Latin-1 text. Helpers build a QTableView for such a model, placed in twips, and set its
 * column widths from the grid. setGrid replaces the whole grid inside a model reset, so attached
 * views read every row and column again.
 */
#include "gui/text_grid_model.h"

#include <QHeaderView>
#include <QTableView>

#include "gui/latin1.h"
#include "gui/twips.h"

namespace bremora::gui {

namespace {}  // namespace

void TextGridModel::setGrid(TextGrid grid) {
    beginResetModel();
    grid_ = std::move(grid);
    endResetModel();
}

int TextGridModel::rowCount(const QModelIndex& parent) const {
    // Only the root has rows; any valid parent gives 0, which keeps the model flat.
    return parent.isValid() ? 0 : static_cast<int>(grid_.rows.size());
}

int TextGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(grid_.columns.size());
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole)
        return {};
    const auto& row = grid_.rows[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    // A row may be shorter than the column list, and a missing cell shows as empty text: a row of
    // 2 cells in 3 columns shows "" in column 2.
    return column < row.size() ? latin1(row[column]) : QString();
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal sections within the column list get data, so the vertical header gets none.
    if (orientation != Qt::Horizontal || section < 0 ||
        static_cast<std::size_t>(section) >= grid_.columns.size())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole)
        return {};
    return latin1(grid_.columns[static_cast<std::size_t>(section)].header);
}

QTableView* makeGridView(QWidget* parent, const char* name, QRect placeTwips, const char* tip,
                         TextGridModel* model) {
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    // twipRect converts the twips placement to a pixel rectangle.
    view->setGeometry(
        twipRect(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height()));
    view->setToolTip(QString::fromLatin1(tip));
    view->setModel(model);
    view->verticalHeader()->hide();
    // Rows are 240 twips high even with the header hidden, because the vertical header's section
    // size sets the row height.
    view->verticalHeader()->setDefaultSectionSize(px(240));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setWordWrap(false);
    QFont font = view->font();
    font.setPixelSize(11);
    view->setFont(font);
    view->horizontalHeader()->setFont(font);
    return view;
}

void applyColumnWidths(QTableView* view, const TextGrid& grid, int defaultTwips) {
    for (std::size_t c = 0; c < grid.columns.size(); ++c) {
        // A width of zero or less falls back to defaultTwips: widths {0, 900} with a default of
        // 600 give px(600) and px(900). Columns past the grid's list keep their current width.
        const int twips =
            grid.columns[c].widthTwips > 0 ? grid.columns[c].widthTwips : defaultTwips;
        view->setColumnWidth(static_cast<int>(c), px(twips));
    }
}

}  // namespace bremora::gui
