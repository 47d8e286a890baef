#pragma once
// The main view of a station without a screen: it draws nothing and writes each new
// status-line text, time-stamped, as one line to a log (standard error).
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/app/main_view.h"
#include "core/util/clock.h"
#include "core/util/null_canvas.h"

namespace bremora {

// `latin1` as one line of UTF-8 text for a terminal or the journal: line breaks become
// blanks (trailing ones are dropped) and every other control character is written as
// \xNN, so that nothing heard on the air can steer the terminal.
std::string printableLogLine(std::string_view latin1);

class HeadlessView : public MainView {
  public:
    // `lampTimer` starts (true) or stops (false) the one-second RX lamp timer, which
    // runs as in the window.
    HeadlessView(const Clock& clock, std::ostream& log, std::function<void(bool)> lampTimer);

    // "yyyy-mm-dd hh:nn:ss text" in local time, only when the text differs from the last.
    void setStatus(const std::string& text) override;

    // A message box's text, always written: there is nobody to click it away.
    void showMessage(const std::string& text) override;
    void setAutoBeaconChecked(bool) override {}
    void minimiseWindow() override {}
    void showDebugRawPacket(const std::string&) override {}
    Canvas& dayGraph() override { return canvas_; }
    Canvas& windowGraph() override { return canvas_; }
    Canvas& distributionGraph() override { return canvas_; }
    Canvas& hopGraph() override { return canvas_; }
    void setRxLamp(bool) override {}
    void setLampTimerRunning(bool running) override;
    void addMonitorLine(const std::string&, bool) override {}
    void setColourButton(Rgb) override {}
    void setProbeList(const std::vector<std::string>&) override {}
    void insertProbeLine(int, const std::string&) override {}
    void setProbeLine(int, const std::string&) override {}
    bool debugChecked() const override { return false; }
    void showDebugDecoded(const std::string&) override {}
    void showDebugCounters(const ProbeDebugCounters&) override {}
    void showReport(std::span<const std::string>) override {}

  private:
    const Clock& clock_;
    std::ostream& log_;
    std::function<void(bool)> lampTimer_;
    NullCanvas canvas_;
    std::string lastStatus_;
    bool anyStatus_ = false;
};

}  // namespace bremora
