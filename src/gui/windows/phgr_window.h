#pragma once
#include <QMainWindow>
#include <functional>
#include <string>

#include "core/config/settings_editor.h"
#include "core/phgr/phgr_calculator.h"
#include "gui/windows/message_box.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace bremora::gui {

// The PHGR calculator (Form3): plain figures in, the probe beacon text out. Opened from
// the Setup window it also offers "Save Settings", which stores the text and the rate as
// the own probe's and tells the Setup window through `saved`.
class PhgrWindow : public QMainWindow {
    Q_OBJECT
  public:
    using Saved = std::function<void(const std::string& perHour, const std::string& phgr)>;

    PhgrWindow(SettingsEditor& editor, ShowMessage showMessage, bool fromSetup, Saved saved,
               QWidget* parent = nullptr);

    PhgrEntries entries() const;
    QLineEdit* resultBox() const { return result_; }
    QPushButton* saveButton() const { return save_; }
    bool offersSave() const { return fromSetup_; }

    void calculateClick();
    void saveSettingsClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter is Calculate, Escape closes.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLineEdit* addEntry(const char* name, int topTwips, int widthTwips, const char* label,
                        const char* unit, const char* initial, bool centred);
    void commentLeft();

    SettingsEditor& editor_;
    ShowMessage showMessage_;
    Saved saved_;
    bool fromSetup_;  // "Save Settings" is offered
    QWidget* client_ = nullptr;
    QLineEdit* power_ = nullptr;
    QLineEdit* gain_ = nullptr;
    QLineEdit* perHour_ = nullptr;
    QLineEdit* comment_ = nullptr;
    QLineEdit* height_ = nullptr;
    QComboBox* direction_ = nullptr;
    QLineEdit* result_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace bremora::gui
