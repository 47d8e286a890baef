#pragma once
#include <QWidget>
#include <array>
#include <span>

#include "core/probe/probe_stats_form.h"
#include "core/probe/probe_stats_view.h"

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;

namespace bremora::gui {

class ProbeGraphPanel;
class TextGridModel;

// The Probe Statistics window (Form5): the probe table in a grid, the day's
// reliability per hop bucket with its legend, and the raw-data panel. Filled once
// when opened; closing it discards it.
class ProbeStatsWindow : public QWidget, public ProbeStatsView {
    Q_OBJECT
  public:
    // `store` must outlive the window.
    ProbeStatsWindow(QWidget* parent, const MinuteStore& store,
                     std::span<const ProbeStation> stations);
    ~ProbeStatsWindow() override;

    ProbeStatsForm& form() { return form_; }
    ProbeGraphPanel* graphPanel() const { return graph_; }
    QTableView* stationGrid() const { return grid1_; }
    QTableView* minuteGrid() const { return grid2_; }
    QListWidget* minuteStations() const { return list1_; }
    QLabel* minuteLabel() const { return label3_; }
    QFrame* rawPanel() const { return rawPanel_; }
    QCheckBox* legendBox(std::size_t bucket) const { return legendBoxes_[bucket]; }
    QCheckBox* selectAllBox() const { return selectAll_; }

    // ProbeStatsView
    Canvas& graph() override;
    void showStationGrid(const TextGrid& grid) override;
    void setLegendChecked(std::size_t bucket, bool checked) override;
    void showRawPanel(bool shown, int windowHeightTwips) override;
    void showMinuteGrid(const TextGrid& grid) override;
    void showMinuteStations(const std::vector<std::string>& lines,
                            const std::string& label) override;
    void showMessage(const std::string& text) override;

  protected:
    // Enter and Escape close it.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildLegend();
    void buildRawPanel();

    QWidget* upper_ = nullptr;
    QWidget* rawArea_ = nullptr;
    ProbeGraphPanel* graph_ = nullptr;
    std::array<QCheckBox*, kHopBuckets> legendBoxes_{};
    QCheckBox* selectAll_ = nullptr;
    TextGridModel* grid1Model_ = nullptr;
    QTableView* grid1_ = nullptr;
    QFrame* rawPanel_ = nullptr;
    TextGridModel* grid2Model_ = nullptr;
    QTableView* grid2_ = nullptr;
    QLabel* label3_ = nullptr;
    QListWidget* list1_ = nullptr;
    QFrame* statusBar_ = nullptr;
    ProbeStatsForm form_;
};

}  // namespace bremora::gui
