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
#include "core/map/map_windows.h"
#include "gui/links/agw_socket.h"
#include "gui/links/curl_web_uploader.h"
#include "gui/program/form_timers.h"
#include "gui/links/kiss_port.h"
#include "gui/windows/map_chooser_window.h"
#include "gui/windows/message_box.h"
#include "gui/widgets/paced_list.h"
#include "gui/widgets/repaint_pacer.h"
#include "gui/windows/report_window.h"
#include "gui/widgets/rx_lamp.h"
#include "gui/widgets/status_line.h"
#include "gui/server/status_server.h"
#include "gui/program/system_clock.h"
#include "gui/links/uiview32_bridge.h"

class QAction;
class QLabel;
class QPushButton;
class QFrame;

namespace bremora::gui {

class AboutBox;
class DebugWindow;
class GraphPanel;
class HistoryWindow;
class LineList;
class ProbeStatsWindow;
class ChannelStationsWindow;
class MapWindow;
class PhgrWindow;
class SetupWindow;

// Bremora's main window: its panels, menus, timers and tray icon, wired to the
// MainForm that holds the behaviour.
class MainWindow : public QMainWindow,
                   public MainView,
                   public MapWindows,
                   private UiView32BridgeEvents {
    Q_OBJECT
  public:
    struct Options {
        std::function<bool()> trayAvailable = [] {
            return QSystemTrayIcon::isSystemTrayAvailable();
        };
        const Clock* clock = nullptr;  // the system clock when null
        ShowMessage showMessage = gui::showMessageBox;
    };

    MainWindow(std::filesystem::path programFolder, Options options);
    explicit MainWindow(std::filesystem::path programFolder)
        : MainWindow(std::move(programFolder), Options{}) {}
    ~MainWindow() override;

    // Start-up: the form's steps, then show the window and add the tray icon.
    void startUp();

    MainForm& form() { return *form_; }
    QSystemTrayIcon* trayIcon() const { return tray_; }
    QAction* autoBeaconAction() const { return autoBeacon_; }
    QAction* debugAction() const { return debug_; }
    QAction* probeStatsAction() const { return probeStats_; }
    // The open Probe Statistics and Debug windows; null when closed.
    ProbeStatsWindow* probeStatsWindow() const;
    ChannelStationsWindow* channelStationsWindow() const;
    DebugWindow* debugWindow() const;
    StatusLine* statusLabel() const { return status_; }
    LineList* monitorList() const { return monitorList_; }
    LineList* probeList() const { return probeList_; }
    QPushButton* colourButton() const { return colourButton_; }
    QPushButton* mapDisplayButton() const { return mapDisplayButton_; }
    // The map windows where they exist (made on first use).
    MapWindow* mapWindow() const { return mapWindow_.get(); }
    MapChooserWindow* mapChooser() const { return mapChooser_; }
    QFrame* rxLamp() const { return rxLamp_; }
    GraphPanel* panel(const QString& name) const;
    // The open report window, or null.
    ReportWindow* reportWindow() const { return reportWindow_; }

    // Tray clicks (QSystemTrayIcon::ActivationReason).
    void trayActivated(QSystemTrayIcon::ActivationReason reason);
    void showAboutBox();
    // "&History...": opens the History window on today, or brings an open one forward.
    void openHistory();
    HistoryWindow* historyWindow() const;
    // "&Display Probe Stats": discards an open statistics window and opens it afresh.
    void displayProbeStats();
    void displayChannelStations();
    // "&Debug" after its click toggled the mark: opens or discards the Debug window.
    void menuDebug(bool checked);
    void exitProgram();

    // "&Setup": opens the Setup window, or fills it again when it is open.
    void openSetup();
    // "&Calculate PHGR": opens the calculator, or brings an open one to the front.
    void openCalculator();
    // The Setup window's "Calculate": a new calculator that offers "Save Settings".
    void openCalculatorFromSetup();
    SetupWindow* setupWindow() const;
    PhgrWindow* phgrWindow() const;

    // MainView
    void setStatus(const std::string& text) override;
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

    // MapWindows
    void closeMapWindows() override;
    void showMapWindow(const std::filesystem::path& imagePath,
                       std::function<void(bool loaded)> done) override;
    MapDisplay* mapDisplay() override;
    void openChooser(const std::filesystem::path& folder, const std::string& window) override;
    void showMapMessage(const std::string& text) override;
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
    void addTrayIcon();

    Options options_;
    SystemClock systemClock_;
    AgwSocket agwSocket_;
    KissPort kissPort_;
    // Outlives the form, whose update action it reports to.
    CurlWebUploader webUploader_;
    UiView32Bridge uiView32Bridge_;
    RepaintPacer pacer_;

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
    std::unique_ptr<MapWindow> mapWindow_;
    QPointer<MapChooserWindow> mapChooser_;
    QAction* autoBeacon_ = nullptr;
    QAction* debug_ = nullptr;
    QAction* probeStats_ = nullptr;
    QPointer<ProbeStatsWindow> probeStatsWindow_;
    QPointer<ChannelStationsWindow> channelStationsWindow_;
    QPointer<DebugWindow> debugWindow_;
    QSystemTrayIcon* tray_ = nullptr;
    QPointer<SetupWindow> setup_;
    QPointer<PhgrWindow> phgr_;
    QPointer<ReportWindow> reportWindow_;
    QPointer<HistoryWindow> historyWindow_;
    QPointer<AboutBox> about_;

    std::unique_ptr<FormTimers> timers_;

    bool exiting_ = false;
    std::unique_ptr<MainForm> form_;
    // Reads the form: goes before it.
    std::unique_ptr<StatusServer> statusServer_;
};

}  // namespace bremora::gui
