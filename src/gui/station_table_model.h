#pragma once
#include <QAbstractTableModel>
#include <memory>

#include "core/channel/station_rows.h"

namespace bremora::gui {

// The Channel Stations rows for a table view: sorted in the core, texts made only for
// the cells the view shows.
class StationTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit StationTableModel(QObject* parent = nullptr);
    ~StationTableModel() override;

    // A new snapshot of `stations`, kept in the order last asked for.
    void refresh(const ChannelStations& stations);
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
