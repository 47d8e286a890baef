#pragma once
#include <QPointer>
#include <span>
#include <string>

#include "core/app/main_form.h"
#include "core/util/clock.h"

class QAction;
class QWidget;

namespace bremora::gui {

class AboutBox;
class ChannelStationsWindow;
class DebugWindow;
class HistoryWindow;
class ProbeStatsWindow;
class ReportWindow;

// The windows the main window's menus open for reading (About, History, Probe
// Statistics, Channel Stations, Debug and the report), children of the main window.
class MenuWindows {
  public:
    // `debugMark` is "&Debug", whose mark follows the Debug window.
    MenuWindows(QWidget& mainWindow, MainForm& form, const Clock& clock, QAction& debugMark);
    ~MenuWindows();
    MenuWindows(const MenuWindows&) = delete;
    MenuWindows& operator=(const MenuWindows&) = delete;

    // One box: asked again, the open one comes to the front.
    void showAboutBox();
    // "&History...": opens the History window on today, or brings an open one forward.
    void openHistory();
    // "&Display Probe Stats": discards an open statistics window and opens it afresh.
    void displayProbeStats();
    void displayChannelStations();
    // "&Debug" after its click toggled the mark: opens or discards the Debug window.
    void menuDebug(bool checked);
    // Opens the report window (or brings it up) and adds the lines below the earlier.
    void showReport(std::span<const std::string> lines);

    // The open windows; null when closed.
    HistoryWindow* historyWindow() const;
    ProbeStatsWindow* probeStatsWindow() const;
    ChannelStationsWindow* channelStationsWindow() const;
    DebugWindow* debugWindow() const;
    ReportWindow* reportWindow() const;

  private:
    QWidget& mainWindow_;
    MainForm& form_;
    const Clock& clock_;
    QAction& debugMark_;
    QPointer<AboutBox> about_;
    QPointer<HistoryWindow> history_;
    QPointer<ProbeStatsWindow> probeStats_;
    QPointer<ChannelStationsWindow> channelStations_;
    QPointer<DebugWindow> debug_;
    QPointer<ReportWindow> report_;
};

}  // namespace bremora::gui
