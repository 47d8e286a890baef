#pragma once
#include <QSystemTrayIcon>
#include <functional>

class QWidget;

namespace bremora::gui {

// The main window's tray icon: added once the window is up, its clicks bring the window
// back, and where a tray exists a minimised window hides in it.
class MainWindowTray {
  public:
    MainWindowTray(QWidget& window, std::function<bool()> trayAvailable);

    void addTrayIcon();
    // Null until added.
    QSystemTrayIcon* icon() const { return icon_; }
    // Tray clicks.
    void activated(QSystemTrayIcon::ActivationReason reason);
    // The window was just minimised.
    void windowMinimised();

  private:
    QWidget& window_;
    std::function<bool()> trayAvailable_;
    QSystemTrayIcon* icon_ = nullptr;
};

}  // namespace bremora::gui
