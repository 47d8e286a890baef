#pragma once
#include <QDialog>
#include <span>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace bremora::gui {

// The report window "Bremora - Report": the report's lines in a fixed-pitch list with
// Search, Clipboard and Close. Not modal; closing it discards its lines.
class ReportWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ReportWindow(QWidget* parent = nullptr);

    // Adds the lines below any shown already and selects the second line.
    void showReport(std::span<const std::string> lines);

    void searchClick();
    void clipboardClick();

    QListWidget* list() const { return list_; }
    QLineEdit* searchText() const { return searchText_; }
    QLabel* statusLabel() const { return status_; }

  private:
    QListWidget* list_ = nullptr;
    QLineEdit* searchText_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace bremora::gui
