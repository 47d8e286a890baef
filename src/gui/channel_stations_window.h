#pragma once
#include <QWidget>
#include <cstdint>
#include <filesystem>

#include "core/channel/channel_stations.h"

class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace bremora::gui {

class SplitBar;
class StationTableModel;

// Options > "&Channel Stations": who loads the channel today. The day's airtime split
// as a bar, one sortable row per station (busiest first), refreshed at most once a
// second while anything new was heard. A double-click copies a row; "Export CSV..."
// writes the table as shown. Columns are as wide as their texts; Escape closes it.
class ChannelStationsWindow : public QWidget {
    Q_OBJECT
  public:
    // `stations` must outlive the window; `exportFile` is where the save dialog starts.
    ChannelStationsWindow(QWidget* parent, const ChannelStations& stations,
                          std::filesystem::path exportFile);
    ~ChannelStationsWindow() override;

    QTableView* table() const { return table_; }
    StationTableModel* model() const { return model_; }
    QLabel* statusLabel() const { return status_; }
    QPushButton* exportButton() const { return export_; }
    QWidget* splitBar() const;

    // Takes the stations as they are now, unless nothing was heard since the last time.
    void refresh();
    // Copies the row shown at `row` to the clipboard, as one CSV line.
    void copyRow(int row);
    // Writes the table as shown to `file`; the outcome goes to the status line.
    void exportTo(const std::filesystem::path& file);

  private:
    void chooseExportFile();
    void fitColumns();
    QSize startSize() const;
    void showStatus(const QString& text);

    const ChannelStations& stations_;
    std::filesystem::path exportFile_;
    std::uint64_t shownGeneration_ = 0;
    bool shownOnce_ = false;
    SplitBar* bar_ = nullptr;
    StationTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* export_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace bremora::gui
