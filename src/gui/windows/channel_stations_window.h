#pragma once
#include <QWidget>
#include <filesystem>

#include "core/history/station_day_keeper.h"
#include "core/history/stations_form.h"
#include "core/report/date_time_texts.h"
#include "core/util/clock.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace bremora::gui {

class SpanChooser;
class SplitBar;
class StationTableModel;

// Options > "&Channel Stations": who loads the channel, today or on a kept day, week or
// month. The span's airtime split as a bar, one sortable row per station (busiest
// first), refreshed at most once a second while anything new was heard or kept. A
// double-click copies a row; "Export CSV..." writes the table as shown. Columns are as wide as
// their texts; Escape closes it.
class ChannelStationsWindow : public QWidget {
    Q_OBJECT
  public:
    // `keeper` and `clock` must outlive the window; the save dialog starts in
    // `exportFolder` on a file named by `texts`.
    ChannelStationsWindow(QWidget* parent, StationDayKeeper& keeper, const Clock& clock,
                          std::filesystem::path exportFolder, DateTimeTexts texts);
    ~ChannelStationsWindow() override;

    QTableView* table() const { return table_; }
    StationTableModel* model() const { return model_; }
    QLabel* statusLabel() const { return status_; }
    QPushButton* exportButton() const { return export_; }
    QComboBox* spanChoice() const;
    QLabel* titleLabel() const;
    QWidget* splitBar() const;
    StationsForm& form() { return form_; }

    // Takes the stations as they are now, unless nothing new was heard or kept.
    void refresh();
    // Copies the row shown at `row` to the clipboard, as one CSV line.
    void copyRow(int row);
    // Writes the table as shown to `file`; the outcome goes to the status line.
    void exportTo(const std::filesystem::path& file);
    // Where "Export CSV..." starts: the shown span's file in the export folder.
    std::filesystem::path exportFile() const;

  private:
    void chooseExportFile();
    // The title and the buttons after the form changed its span; then the rows.
    void showSpan();
    void fitColumns();
    QSize startSize() const;

    StationsForm form_;
    std::filesystem::path exportFolder_;
    DateTimeTexts texts_;
    SplitBar* bar_ = nullptr;
    SpanChooser* spans_ = nullptr;
    StationTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* export_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace bremora::gui
