#pragma once
// What the main window shows, as the main form tells it. The GUI's main window
// implements it; tests record it.
#include <span>
#include <string>
#include <string_view>

#include "core/links/frame_status_text.h"
#include "core/network/monitor_stations_view.h"
#include "core/probe/probe_table_view.h"
#include "core/stats/load_stats_view.h"
#include "core/util/canvas.h"

namespace bremora {

inline constexpr int kLastingStatusSeconds = 10;

class MainView : public LoadStatsView, public MonitorStationsView, public ProbeTableView {
  public:
    // The status line; texts from the air are shown as plain text.
    void setStatus(const std::string& text) override = 0;
    // A failure shown in the status line that stays at least kLastingStatusSeconds before
    // ordinary texts (packets) may replace it.
    virtual void setLastingStatus(const std::string& text) = 0;
    // A raw frame for the status line: a window writes its text only when it paints the
    // line; a log needs every one.
    virtual void setFrameStatus(const FrameStatusText& frame) {
        std::string text;
        frame.write(text);
        setStatus(text);
    }
    // The engine's answer to the port query (its frame data) and the status line text
    // made of it: a window shows the text like any other answer; a log writes the ports.
    virtual void showEnginePorts(std::string_view, const std::string& statusText) {
        setStatus(statusText);
    }
    virtual void setAutoBeaconChecked(bool checked) = 0;
    // A failure the user must see even when the status line moves on: a message box with
    // an OK button that does not block the window, and a line on standard error.
    virtual void showMessage(const std::string& text) = 0;
    // The first start's offer to open Setup, asked without blocking the window; a station
    // without a screen writes it to its log instead.
    virtual void offerSetup(std::string_view question) = 0;
    // Minimises the main window, which hides it in the tray where there is one.
    virtual void minimiseWindow() = 0;
    // The raw-packet field of the Debug window (written only while "&Debug" is checked).
    virtual void showDebugRawPacket(const std::string& text) = 0;

    // Opens the report window (or brings it up) and adds the report's lines below any
    // shown before.
    virtual void showReport(std::span<const std::string> lines) = 0;

    virtual Canvas& dayGraph() = 0;           // "Packets / 1 Minute / 24 Hours"
    virtual Canvas& windowGraph() = 0;        // "Packets / 1 Minute / 10 Minutes"
    virtual Canvas& distributionGraph() = 0;  // "Distribution / 1 Minute"
    virtual Canvas& hopGraph() = 0;           // "% Reliability / Digi Hops"
};

}  // namespace bremora
