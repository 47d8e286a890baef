#pragma once
// A main view that shows nothing: the base of a station without a screen, and the view
// the benchmarks measure the main form with.
#include <string>
#include <vector>

#include "core/app/main_view.h"
#include "core/util/null_canvas.h"

namespace bremora {

class NullMainView : public MainView {
  public:
    void setStatus(const std::string&) override {}
    void setLastingStatus(const std::string&) override {}
    // Nothing shows the frame, so its text is never written.
    void setFrameStatus(const FrameStatusText&) override {}
    void setAutoBeaconChecked(bool) override {}
    void showMessage(const std::string&) override {}
    void offerSetup(std::string_view) override {}
    void minimiseWindow() override {}
    void showDebugRawPacket(const std::string&) override {}
    void showReport(std::span<const std::string>) override {}
    Canvas& dayGraph() override { return canvas_; }
    Canvas& windowGraph() override { return canvas_; }
    Canvas& distributionGraph() override { return canvas_; }
    Canvas& hopGraph() override { return canvas_; }
    void setRxLamp(bool) override {}
    void setLampTimerRunning(bool) override {}
    void addMonitorLine(const std::string&, bool) override {}
    void setColourButton(Rgb) override {}
    void setProbeList(const std::vector<std::string>&) override {}
    void insertProbeLine(int, const std::string&) override {}
    void setProbeLine(int, const std::string&) override {}
    bool debugChecked() const override { return false; }
    void showDebugDecoded(const std::string&) override {}
    void showDebugCounters(const ProbeDebugCounters&) override {}

  private:
    NullCanvas canvas_;
};

}  // namespace bremora
