/*
 * Makes, on demand, the windows that the main window's menus open, each a child of the main window
 * and tracked by a QPointer that becomes null when Qt deletes it. Most of these windows are kept
 * once made and brought forward when asked for again. The probe statistics window is rebuilt at
 * every request, and the Debug window is made or deleted to follow its menu mark. The constructor
 * routes the history recorder's minute notifications to the History window while that window
 * exists; the destructor removes that route.
 */
#include "gui/windows/menu_windows.h"

#include <QAction>

#include "core/history/history_recorder.h"
#include "gui/windows/about_box.h"
#include "gui/windows/channel_stations_window.h"
#include "gui/windows/debug_window.h"
#include "gui/windows/history_window.h"
#include "gui/windows/probe_stats_window.h"
#include "gui/windows/report_window.h"

namespace bremora::gui {

namespace {

void bringForward(QWidget* window) {
    // The window is shown if hidden, raised above its siblings and given keyboard focus.
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

MenuWindows::MenuWindows(QWidget& mainWindow, MainForm& form, const Clock& clock,
                         QAction& debugMark)
    : mainWindow_(mainWindow), form_(form), clock_(clock), debugMark_(debugMark) {
    // The callback checks `history_` because the History window may be closed or not yet opened.
    form_.history().setOnMinuteWritten([this] {
        if (history_)
            history_->minuteWritten();
    });
}

MenuWindows::~MenuWindows() {
    // The empty function stops the recorder from calling into this object after it is destroyed.
    form_.history().setOnMinuteWritten({});
    // It holds on to the form, which goes before the main window's children do.
    delete history_.data();
}

HistoryWindow* MenuWindows::historyWindow() const {
    return history_;
}
ProbeStatsWindow* MenuWindows::probeStatsWindow() const {
    return probeStats_;
}
ChannelStationsWindow* MenuWindows::channelStationsWindow() const {
    return channelStations_;
}
DebugWindow* MenuWindows::debugWindow() const {
    return debug_;
}
ReportWindow* MenuWindows::reportWindow() const {
    return report_;
}

void MenuWindows::showAboutBox() {
    if (about_ == nullptr)
        about_ = new AboutBox(&mainWindow_);
    bringForward(about_);
}

void MenuWindows::openHistory() {
    if (history_ == nullptr) {
        history_ = new HistoryWindow(form_.history(), clock_,
                                     form_.reports().dayFiles().dayCsvDefaultPath().parent_path(),
                                     &mainWindow_);
    }
    bringForward(history_);
}

void MenuWindows::displayProbeStats() {
    // Deleting through a null QPointer does nothing, so this also works the first time.
    delete probeStats_;
    probeStats_ = new ProbeStatsWindow(&mainWindow_, form_.loadCounter().minuteStore(),
                                       form_.probeTable().stations());
    probeStats_->show();
}

void MenuWindows::displayChannelStations() {
    if (channelStations_ == nullptr) {
        channelStations_ =
            new ChannelStationsWindow(&mainWindow_, form_.stationDays(), clock_,
                                      form_.reports().dayFiles().dayCsvDefaultPath().parent_path(),
                                      form_.reports().dateTimeTexts());
    }
    channelStations_->show();
    // Unlike bringForward, this does not call activateWindow, so the window does not take keyboard
    // focus.
    channelStations_->raise();
}

void MenuWindows::menuDebug(bool checked) {
    if (!checked) {
        // The destroyed connection then sets the mark to unchecked, which it already is.
        delete debug_;
        return;
    }
    if (!debug_) {
        // The connection is made only when the window is created, so each Debug window has exactly
        // one.
        debug_ = new DebugWindow(&mainWindow_);
        // Closing the window any other way takes the mark off too.
        QObject::connect(debug_, &QObject::destroyed, &debugMark_,
                         [action = &debugMark_] { action->setChecked(false); });
    }
    debug_->show();
}

void MenuWindows::showReport(std::span<const std::string> lines) {
    if (report_ == nullptr)
        report_ = new ReportWindow(&mainWindow_);
    report_->showReport(lines);
}

}  // namespace bremora::gui
