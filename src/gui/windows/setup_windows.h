#pragma once
#include <QPointer>

#include "core/config/settings_editor.h"
#include "gui/windows/message_box.h"

class QWidget;

namespace bremora::gui {

class PhgrWindow;
class SetupWindow;

// The windows that edit settings: "&Setup" and the PHGR calculator, opened from the
// menus or, for the calculator, from Setup's "Calculate", whose figures it fills in.
class SetupWindows {
  public:
    SetupWindows(QWidget& mainWindow, SettingsEditor& editor, ShowMessage showMessage);
    ~SetupWindows();
    SetupWindows(const SetupWindows&) = delete;
    SetupWindows& operator=(const SetupWindows&) = delete;

    // "&Setup": opens the Setup window, or fills it again when it is open.
    void openSetup();
    // "&Calculate PHGR": opens the calculator, or brings an open one to the front.
    void openCalculator();
    // The Setup window's "Calculate": a new calculator that offers "Save Settings".
    void openCalculatorFromSetup();

    // The open windows; null when closed.
    SetupWindow* setupWindow() const;
    PhgrWindow* phgrWindow() const;

  private:
    QWidget& mainWindow_;
    SettingsEditor& editor_;
    ShowMessage showMessage_;
    QPointer<SetupWindow> setup_;
    QPointer<PhgrWindow> phgr_;
};

}  // namespace bremora::gui
