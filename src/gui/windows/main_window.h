/*
 * Declares the main window, which plays two roles: it is the MainView through which the MainForm
 * pushes status text, graphs, lists and lamp state to the screen, and it receives the
 * UiView32Bridge's text, closing and message events. Options replaces the tray check, the clock
 * and the message display, with Qt's tray query, the system clock and the message box as defaults.
 * The form is reached through station_, and the map, menu and setup windows are reached through
 * their openers, so those accessors work only once the objects behind them exist. The tray icon is
 * added at the end of startUp, so trayIcon() is null before then.
 */
#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/app/main_form.h"
#include "core/app/main_view.h"
#include "gui/links/uiview32_bridge.h"
#include "gui/program/station_links.h"
#include "gui/program/system_clock.h"
#include "gui/widgets/paced_list.h"
#include "gui/widgets/repaint_pacer.h"
#include "gui/widgets/rx_lamp.h"
#include "gui/widgets/status_line.h"
#include "gui/windows/main_window_tray.h"
#include "gui/windows/map_windows_opener.h"
#include "gui/windows/menu_windows.h"
#include "gui/windows/message_box.h"
#include "gui/windows/report_window.h"
#include "gui/windows/setup_windows.h"

class QAction;
class QLabel;
class QPushButton;
class QFrame;

namespace bremora::gui {

class GraphPanel;
class LineList;

// Bremora's main window: its panels, menus, timers and tray icon, wired to the
// MainForm that holds the behaviour and to the objects that open the other windows.
class MainWindow : public QMainWindow, public MainView, private UiView32BridgeEvents {
    Q_OBJECT
  public:
    struct Options {
        // This is a function rather than a stored bool because MainWindowTray calls it on every
        // minimise, so the answer follows the tray as it is at that moment.
        std::function<bool()> trayAvailable = [] {
            return QSystemTrayIcon::isSystemTrayAvailable();
        };
        const Clock* clock = nullptr;  // the system clock when null
        ShowMessage showMessage = gui::showMessageBox;
    };

    MainWindow(std::filesystem::path programFolder, Options options);
    // Delegates with default Options: Qt's tray check, the system clock and the message box.
    explicit MainWindow(std::filesystem::path programFolder)
        : MainWindow(std::move(programFolder), Options{}) {}
    ~MainWindow() override;

    // Start-up: the form's steps, then show the window and add the tray icon.
    void startUp();

    // Dereferences station_, so it must not be called before station_ is made; describeMainWindow
    // relies on it.
    MainForm& form() { return station_->form(); }
    QSystemTrayIcon* trayIcon() const { return tray_.icon(); }
    QAction* autoBeaconAction() const { return autoBeacon_; }
    QAction* debugAction() const { return debug_; }
    QAction* probeStatsAction() const { return probeStats_; }
    // The windows opened from the menus; null when closed.
    ProbeStatsWindow* probeStatsWindow() const { return menuWindows_->probeStatsWindow(); }
    ChannelStationsWindow* channelStationsWindow() const {
        return menuWindows_->channelStationsWindow();
    }
    DebugWindow* debugWindow() const { return menuWindows_->debugWindow(); }
    HistoryWindow* historyWindow() const { return menuWindows_->historyWindow(); }
    ReportWindow* reportWindow() const { return menuWindows_->reportWindow(); }
    SetupWindow* setupWindow() const { return setupWindows_->setupWindow(); }
    PhgrWindow* phgrWindow() const { return setupWindows_->phgrWindow(); }
    StatusLine* statusLabel() const { return status_; }
    LineList* monitorList() const { return monitorList_; }
    LineList* probeList() const { return probeList_; }
    QPushButton* colourButton() const { return colourButton_; }
    QPushButton* mapDisplayButton() const { return mapDisplayButton_; }
    // The map windows where they exist (made on first use).
    MapWindowsOpener& mapWindows() { return *mapWindows_; }
    // Both map accessors dereference mapWindows_, which must already exist even when the windows
    // it returns do not.
    MapWindow* mapWindow() const { return mapWindows_->mapWindow(); }
    MapChooserWindow* mapChooser() const { return mapWindows_->mapChooser(); }
    QFrame* rxLamp() const { return rxLamp_; }
    // Looks up a graph panel by name; describeMainWindow asks for Picture1, Picture5, Picture4 and
    // Picture8.
    GraphPanel* panel(const QString& name) const;

    // Tray clicks.
    void trayActivated(QSystemTrayIcon::ActivationReason reason) { tray_.activated(reason); }
    void exitProgram();

    // MainView
    void setStatus(const std::string& text) override;
    void setFrameStatus(const FrameStatusText& frame) override;
    void setLastingStatus(const std::string& text) override;
    void setAutoBeaconChecked(bool checked) override;
    void showMessage(const std::string& text) override;
    void offerSetup(std::string_view question) override;
    void minimiseWindow() override;
    void showDebugRawPacket(const std::string& text) override;
    void showReport(std::span<const std::string> lines) override;
    Canvas& dayGraph() override;
    Canvas& windowGraph() override;
    Canvas& distributionGraph() override;
    Canvas& hopGraph() override;
    void setRxLamp(bool lit) override;
    void setLampTimerRunning(bool running) override;
    void addMonitorLine(const std::string& line, bool dropOldest) override;
    void setColourButton(Rgb colour) override;
    void setProbeList(const std::vector<std::string>& lines) override;
    void insertProbeLine(int row, const std::string& line) override;
    void setProbeLine(int row, const std::string& line) override;
    bool debugChecked() const override;
    void showDebugDecoded(const std::string& text) override;
    void showDebugCounters(const ProbeDebugCounters& counters) override;

    // UiView32BridgeEvents (setStatus above serves it too)
    void uiView32TextChanged(const std::string& text) override;
    void uiView32IsClosing() override;
    void showMessageBox(const std::string& text) override;

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildPanels();
    void buildMenus();
    const Clock& clock() const;

    Options options_;
    // This is the fallback for clock() when Options::clock is null.
    SystemClock systemClock_;
    UiView32Bridge uiView32Bridge_;
    RepaintPacer pacer_;
    // Its icon stays null until addTrayIcon is called, which happens at the end of startUp.
    MainWindowTray tray_;

    // The widget pointers start null, and the accessors return them unchecked, so callers see null
    // until they are set.
    StatusLine* status_ = nullptr;
    RxLamp* rxLamp_ = nullptr;
    GraphPanel* dayPanel_ = nullptr;
    GraphPanel* windowPanel_ = nullptr;
    GraphPanel* distributionPanel_ = nullptr;
    GraphPanel* hopPanel_ = nullptr;
    LineList* monitorList_ = nullptr;
    LineList* probeList_ = nullptr;
    std::unique_ptr<PacedList> monitorLines_;
    std::unique_ptr<PacedList> probeLines_;
    QPushButton* colourButton_ = nullptr;
    QPushButton* mapDisplayButton_ = nullptr;
    QAction* autoBeacon_ = nullptr;
    QAction* debug_ = nullptr;
    QAction* probeStats_ = nullptr;

    bool exiting_ = false;
    // Declared before the three window openers below: members are destroyed in reverse order of
    // declaration, so the openers go first and the form outlives them.
    std::unique_ptr<StationLinks> station_;
    // They hold on to the form: they and their windows go before it.
    std::unique_ptr<MapWindowsOpener> mapWindows_;
    std::unique_ptr<MenuWindows> menuWindows_;
    std::unique_ptr<SetupWindows> setupWindows_;
};

}  // namespace bremora::gui
