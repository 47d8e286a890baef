/*
 * Shows a core TextGrid in a read-only Qt table and keeps its columns sized. setGrid swaps the
 * whole grid inside a model reset. makeGridView builds the view and attaches a ColumnFitter, which
 * measures every header and cell text on each reset and rescales the columns on each resize. A
 * column's width is its twip width scaled by how far the view has grown past its width at
 * creation, but never less than its widest measured text.
 */
#include "gui/widgets/text_grid_model.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <vector>

#include "gui/graphs/twips.h"
#include "gui/program/latin1.h"

namespace bremora::gui {

namespace {

// Keeps a grid's columns at their drawn widths, in proportion to the grid's width as the
// window grows, and never narrower than their widest text.
class ColumnFitter : public QObject {
  public:
    // Parented to the view, so it is destroyed with it.
    ColumnFitter(QTableView* view, TextGridModel* model, int designWidth, int defaultTwips)
        : QObject(view),
          view_(view),
          model_(model),
          designWidth_(designWidth),
          defaultTwips_(defaultTwips) {
        view->installEventFilter(this);
        // Only a reset measures the texts. Until the first reset, textWidths_ is empty and a
        // resize sets no widths.
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            measureTexts();
            apply();
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_ && event->type() == QEvent::Resize)
            apply();
        return QObject::eventFilter(watched, event);
    }

  private:
    // The texts change only with the grid; a resize only scales.
    void measureTexts() {
        const TextGrid& grid = model_->grid();
        QStyle* style = view_->style();
        const QFontMetrics cellMetrics = view_->fontMetrics();
        const QFontMetrics headerMetrics = view_->horizontalHeader()->fontMetrics();
        // Room for the focus frame on both sides plus one pixel: a focus margin of 2 gives 2 * (2
        // + 1) + 1 = 7 pixels.
        const int cellMargin =
            2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) + 1;
        const int headerMargin =
            2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view_->horizontalHeader());
        // Each column starts at its header's width, so a column of empty cells is still as wide as
        // its title.
        textWidths_.assign(grid.columns.size(), 0);
        for (std::size_t c = 0; c < grid.columns.size(); ++c) {
            textWidths_[c] =
                headerMetrics.horizontalAdvance(latin1(grid.columns[c].header)) + headerMargin;
        }
        for (const auto& row : grid.rows) {
            // Cells past the last header are not measured, and empty cells are skipped.
            for (std::size_t c = 0; c < row.size() && c < textWidths_.size(); ++c) {
                if (!row[c].empty())
                    textWidths_[c] = std::max(
                        textWidths_[c], cellMetrics.horizontalAdvance(latin1(row[c])) + cellMargin);
            }
        }
    }

    void apply() {
        const TextGrid& grid = model_->grid();
        // Columns only grow: a view narrower than its width at creation keeps a scale of 1.
        // Example: created 400 wide and now 600, the scale is 1.5, so a column whose twips come to
        // 80 pixels becomes 120.
        const double scale = std::max(1.0, static_cast<double>(view_->width()) / designWidth_);
        for (std::size_t c = 0; c < grid.columns.size() && c < textWidths_.size(); ++c) {
            // A width of 0 or less falls back to the default twips given to makeGridView.
            const int twips =
                grid.columns[c].widthTwips > 0 ? grid.columns[c].widthTwips : defaultTwips_;
            const int drawn = static_cast<int>(std::lround(px(twips) * scale));
            view_->setColumnWidth(static_cast<int>(c), std::max(drawn, textWidths_[c]));
        }
    }

    QTableView* view_;
    TextGridModel* model_;
    int designWidth_;
    int defaultTwips_;
    std::vector<int> textWidths_;
};

}  // namespace

void TextGridModel::setGrid(TextGrid grid) {
    beginResetModel();
    grid_ = std::move(grid);
    endResetModel();
}

int TextGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(grid_.rows.size());
}

int TextGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(grid_.columns.size());
}

QVariant TextGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // Alignment is answered before the display check, so every cell, filled or not, is centred.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole)
        return {};
    const auto& row = grid_.rows[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    // A row shorter than the header row shows empty strings in its missing cells.
    return column < row.size() ? latin1(row[column]) : QString();
}

QVariant TextGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical sections and sections past the columns return an empty value rather than the base
    // class's.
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
                         TextGridModel* model, int defaultColumnTwips) {
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setGeometry(
        twipRect(placeTwips.x(), placeTwips.y(), placeTwips.width(), placeTwips.height()));
    view->setToolTip(QString::fromLatin1(tip));
    view->setAccessibleName(QString::fromLatin1(tip));
    view->setModel(model);
    view->verticalHeader()->hide();
    // Rows are 240 twips high, converted to pixels.
    view->verticalHeader()->setDefaultSectionSize(px(240));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setWordWrap(false);
    QFont font = view->font();
    // Cells and header share an 11-pixel font, set before the fitter exists, so the fitter
    // measures texts in it.
    font.setPixelSize(11);
    view->setFont(font);
    view->horizontalHeader()->setFont(font);
    // The view's width after setGeometry becomes the design width that later widths are scaled
    // against.
    new ColumnFitter(view, model, view->width(), defaultColumnTwips);
    return view;
}

}  // namespace bremora::gui
