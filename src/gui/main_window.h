/*
 * Declares the main window, which implements MainView for MainForm: the form calls the overridden
 * methods to set the status line, the lamp, the lists, the colour button and the graph canvases.
 * The window builds its own panels, menus, timers and tray icon. Accessors expose the built
 * widgets to code outside the window. Options lets a caller replace the tray check and the clock.
 */
#pragma once
#include <QMainWindow>
#include <QSystemTrayIcon>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/app/main_form.h"
#include "core/app/main_view.h"
#include "gui/agw_socket.h"
#include "gui/paced_list.h"
#include "gui/repaint_pacer.h"
#include "gui/status_line.h"
#include "gui/system_clock.h"

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QFrame;

namespace bremora::gui {

class GraphPanel;

// Bremora's main window: its panels, menus, timers and tray icon, wired to the
// MainForm that holds the behaviour.
class MainWindow : public QMainWindow, public MainView {
    Q_OBJECT
  public:
    struct Options {
        // Consulted instead of Qt directly, so a caller can decide whether a tray exists; by
        // default it gives Qt's own answer.
        std::function<bool()> trayAvailable = [] {
            return QSystemTrayIcon::isSystemTrayAvailable();
        };
        const Clock* clock = nullptr;  // the system clock when null
    };

    MainWindow(std::filesystem::path programFolder, Options options);
    // Default Options: Qt's tray check and the system clock.
    explicit MainWindow(std::filesystem::path programFolder)
        : MainWindow(std::move(programFolder), Options{}) {}
    ~MainWindow() override;

    // Start-up: the form's steps, then show the window and add the tray icon.
    void startUp();

    // Dereferences form_, so it is usable only while form_ holds a form.
    MainForm& form() { return *form_; }
    QSystemTrayIcon* trayIcon() const { return tray_; }
    QAction* autoBeaconAction() const { return autoBeacon_; }
    QAction* debugAction() const { return debug_; }
    StatusLine* statusLabel() const { return status_; }
    QListWidget* monitorList() const { return monitorList_; }
    QListWidget* probeList() const { return probeList_; }
    QPushButton* colourButton() const { return colourButton_; }
    QFrame* rxLamp() const { return rxLamp_; }
    GraphPanel* panel(const QString& name) const;

    // Tray clicks (QSystemTrayIcon::ActivationReason).
    void trayActivated(QSystemTrayIcon::ActivationReason reason);
    void showAboutBox();
    void exitProgram();

    // MainView
    void setStatus(const std::string& text) override;
    void setAutoBeaconChecked(bool checked) override;
    void minimiseWindow() override;
    void showDebugRawPacket(const std::string& text) override;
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

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildPanels();
    void buildMenus();
    void buildTimers();
    void addTrayIcon();
    void paintRxLamp(bool lit);

    Options options_;
    // The clock used when options_.clock is null.
    SystemClock systemClock_;
    AgwSocket agwSocket_;
    RepaintPacer pacer_;

    // Widget pointers stay null until they are set, so anything that reads them earlier gets null.
    StatusLine* status_ = nullptr;
    QFrame* rxLamp_ = nullptr;
    bool rxLampLit_ = false;
    GraphPanel* dayPanel_ = nullptr;
    GraphPanel* windowPanel_ = nullptr;
    GraphPanel* distributionPanel_ = nullptr;
    GraphPanel* hopPanel_ = nullptr;
    QListWidget* monitorList_ = nullptr;
    QListWidget* probeList_ = nullptr;
    std::unique_ptr<PacedList> monitorLines_;
    std::unique_ptr<PacedList> probeLines_;
    QPushButton* colourButton_ = nullptr;
    QAction* autoBeacon_ = nullptr;
    QAction* debug_ = nullptr;
    QSystemTrayIcon* tray_ = nullptr;

    QTimer timer1_;
    QTimer timer2_;
    QTimer timer3_;
    QTimer timer1Minute_;
    QTimer timer15Minute_;
    QTimer reaperTimer_;

    bool exiting_ = false;
    // Declared last: members are destroyed in reverse order, so the form goes before the timers,
    // agwSocket_, pacer_ and systemClock_ it may use. Moving it up changes that order.
    std::unique_ptr<MainForm> form_;
};

}  // namespace bremora::gui
