/*
 * Handles the tray icon for a window. addTrayIcon makes an icon parented to that window, and its
 * clicks feed activated. activated maps Qt's activation reason to a TrayClick and lets
 * trayActionFor choose how the window comes back. windowMinimised asks hideWhenMinimised, given
 * the current tray availability, whether to hide the window.
 */
#include "gui/windows/main_window_tray.h"

#include <QTimer>
#include <QWidget>

#include "core/app/tray_rules.h"
#include "gui/widgets/app_icon.h"

namespace bremora::gui {

MainWindowTray::MainWindowTray(QWidget& window, std::function<bool()> trayAvailable)
    : window_(window), trayAvailable_(std::move(trayAvailable)) {}

void MainWindowTray::addTrayIcon() {
    icon_ = new QSystemTrayIcon(appIcon(), &window_);
    icon_->setToolTip(QStringLiteral("Bremora"));
    QObject::connect(icon_, &QSystemTrayIcon::activated, &window_,
                     [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
    icon_->show();
}

void MainWindowTray::activated(QSystemTrayIcon::ActivationReason reason) {
    // Reasons other than Trigger, DoubleClick and Context, such as a middle click, stay Other.
    TrayClick click = TrayClick::Other;
    if (reason == QSystemTrayIcon::Trigger)
        click = TrayClick::Left;
    if (reason == QSystemTrayIcon::DoubleClick)
        click = TrayClick::LeftDouble;
    if (reason == QSystemTrayIcon::Context)
        click = TrayClick::Right;
    switch (trayActionFor(click)) {
        case TrayAction::ShowNormalAndFront:
            window_.showNormal();
            window_.raise();
            window_.activateWindow();
            break;
        case TrayAction::BringToFront:
            window_.raise();
            window_.activateWindow();
            break;
        case TrayAction::Nothing:
            break;
    }
}

void MainWindowTray::windowMinimised() {
    if (!hideWhenMinimised(trayAvailable_()))
        return;
    // Hiding inside the state change confuses some window managers; do it next.
    QTimer::singleShot(0, &window_, [this] {
        // Checked again because the window may have been restored before the deferred call runs.
        if (window_.isMinimized())
            window_.hide();
    });
}

}  // namespace bremora::gui
