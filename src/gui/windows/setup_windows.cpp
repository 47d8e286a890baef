#include "gui/windows/setup_windows.h"

#include "gui/windows/phgr_window.h"
#include "gui/windows/setup_window.h"

namespace bremora::gui {

SetupWindows::SetupWindows(QWidget& mainWindow, SettingsEditor& editor, ShowMessage showMessage)
    : mainWindow_(mainWindow), editor_(editor), showMessage_(std::move(showMessage)) {}

SetupWindows::~SetupWindows() {
    // They hold on to the form, which goes before the main window's children do.
    delete setup_.data();
    delete phgr_.data();
}

SetupWindow* SetupWindows::setupWindow() const {
    return setup_;
}
PhgrWindow* SetupWindows::phgrWindow() const {
    return phgr_;
}

void SetupWindows::openSetup() {
    if (setup_ == nullptr)
        setup_ = new SetupWindow(
            editor_, showMessage_, [this] { openCalculatorFromSetup(); }, &mainWindow_);
    setup_->fillFromSettings();
    setup_->show();
    setup_->raise();
    setup_->activateWindow();
}

void SetupWindows::openCalculator() {
    if (phgr_ == nullptr)
        phgr_ = new PhgrWindow(editor_, showMessage_, false, {}, &mainWindow_);
    phgr_->show();
    phgr_->raise();
    phgr_->activateWindow();
}

void SetupWindows::openCalculatorFromSetup() {
    delete phgr_.data();
    // A Setup window closed meanwhile is filled from the saved settings when it next opens.
    phgr_ = new PhgrWindow(
        editor_, showMessage_, true,
        [this](const std::string& perHour, const std::string& phgr) {
            if (setup_ != nullptr) {
                setup_->setProbeInterval(perHour);
                setup_->setProbePHGR(phgr);
            }
        },
        &mainWindow_);
    phgr_->show();
    phgr_->raise();
    phgr_->activateWindow();
}

}  // namespace bremora::gui
