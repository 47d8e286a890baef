#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/settings_editor.h"
#include "core/config/setup_fields.h"
#include "core/config/setup_form.h"
#include "gui/windows/message_box.h"

class QPushButton;
class QScrollArea;

namespace bremora::gui {

// The Setup window (Form2): four panels of fields built from the setup field table, OK,
// Cancel, "UI-View32 Setup" and "Calculate". OK and Cancel close and discard it.
class SetupWindow : public QWidget {
    Q_OBJECT
  public:
    SetupWindow(SettingsEditor& editor, ShowMessage showMessage,
                std::function<void()> openCalculator, QWidget* parent = nullptr);

    // Fills every field from the settings in memory, discarding unsaved edits.
    void fillFromSettings();
    // Puts a text into the field named by its control ("Text1", "Check2" ...); a check
    // box is checked for exactly "TRUE".
    void setField(std::string_view control, const std::string& text);
    // What the PHGR calculator's "Save Settings" writes here.
    void setProbePHGR(const std::string& phgr);
    void setProbeInterval(const std::string& interval);

    QWidget* field(std::string_view control) const;
    SetupValues values() const;
    // The size that shows every field without scrolling.
    QSize fullSize() const;

    void okClick();
    void cancelClick();
    void uiView32SetupClick();

    // "Browse...": a folder dialog for the map directory; the folder chosen is checked as a
    // typed one is when the field is left.
    void browseMapDirectory();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter presses OK (or the focused button), Escape is Cancel.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* withBrowseButton(QWidget* mapDirectory, QWidget* parent);
    QWidget* buildPanel(SetupPanel panel);
    void fieldLeft(std::string_view control);

    SettingsEditor& editor_;
    ShowMessage showMessage_;
    std::function<void()> openCalculator_;
    std::vector<QWidget*> fields_;  // one per row of the setup field table
    QWidget* panels_ = nullptr;
    QScrollArea* scroll_ = nullptr;
};

}  // namespace bremora::gui
