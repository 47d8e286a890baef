#pragma once
#include <QAbstractTableModel>
#include <memory>

#include "core/channel/station_rows.h"
#include "core/history/stations_form.h"

namespace bremora::gui {

// The Channel Stations rows for a table view: sorted in the core, texts made only for
// the cells the view shows.
class StationTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit StationTableModel(QObject* parent = nullptr);
    ~StationTableModel() override;

    // What `form` shows now, kept in the order last asked for.
    void refresh(StationsForm& form);
    const StationRows& rows() const { return *rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

  private:
    std::unique_ptr<StationRows> rows_;
};

}  // namespace bremora::gui
