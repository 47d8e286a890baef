#pragma once
#include <QListView>
#include <QString>
#include <memory>

#include "gui/widgets/line_list_model.h"

namespace bremora::gui {

class LineDelegate;

// A list box of single-byte lines, one line of the list's font each. Its rows are drawn
// from the font's glyphs without shaping, and only the rows in view are drawn.
class LineList : public QListView {
    Q_OBJECT
  public:
    explicit LineList(QWidget* parent);
    ~LineList() override;

    LineListModel& lines() { return model_; }
    int count() const { return model_.count(); }
    QString line(int row) const;
    int currentRow() const;
    // Selects the row and scrolls it into view.
    void setCurrentRow(int row);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    LineListModel model_;
    std::unique_ptr<LineDelegate> delegate_;
};

}  // namespace bremora::gui
