#pragma once
#include <QAbstractTableModel>

#include "core/probe/text_grid.h"

class QTableView;

namespace bremora::gui {

// A read-only table model over a core TextGrid: the headers as the header row, every
// cell centred and shown as plain text.
class TextGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void setGrid(TextGrid grid);
    const TextGrid& grid() const { return grid_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    TextGrid grid_;
};

// A grid view showing `model`, hidden vertical header, read-only, one row selectable. Its
// columns take the grid's widths (0 keeps `defaultColumnTwips`), grow with the view and
// are never narrower than their texts.
QTableView* makeGridView(QWidget* parent, const char* name, QRect placeTwips, const char* tip,
                         TextGridModel* model, int defaultColumnTwips);

}  // namespace bremora::gui
