#pragma once
// A main view that shows nothing, for measuring the main form alone.
#include "core/app/main_view.h"
#include "null_canvas.h"

namespace bremora::bench {

class NullView : public MainView {
  public:
    void setStatus(const std::string&) override {}
    void setAutoBeaconChecked(bool) override {}
    void showMessage(const std::string&) override {}
    void minimiseWindow() override {}
    void showDebugRawPacket(const std::string&) override {}
    void showReport(std::span<const std::string>) override {}
    Canvas& dayGraph() override { return canvas; }
    Canvas& windowGraph() override { return canvas; }
    Canvas& distributionGraph() override { return canvas; }
    Canvas& hopGraph() override { return canvas; }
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

    NullCanvas canvas;
};

}  // namespace bremora::bench
