// Heard load objects come straight off the air: any sender callsign and information
// field must be handled without a crash, and the list and table stay within bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/network/monitor_stations.h"

namespace {

class NullView : public bremora::MonitorStationsView {
  public:
    // The list as the window keeps it must never grow beyond its cap.
    void addMonitorLine(const std::string&, bool dropOldest) override {
        shown += dropOldest ? 0 : 1;
        if (shown > bremora::MonitorStations::kMaxLines)
            std::abort();
    }
    void setColourButton(bremora::Rgb) override {}

    int shown = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One table for the whole run, so that it fills up as a long-running station's does.
    static NullView view;
    static bremora::MonitorStations stations(view);
    if (size == 0)
        return 0;
    // The first byte says where the callsign ends and the information field begins.
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = rest.empty() ? 0 : data[0] % (rest.size() + 1);
    stations.loadObjectHeard(rest.substr(0, split), rest.substr(split));
    if (stations.monitorStationCount() > bremora::MonitorStations::kSize ||
        stations.lines().size() > static_cast<std::size_t>(bremora::MonitorStations::kMaxLines)) {
        std::abort();
    }
    return 0;
}
