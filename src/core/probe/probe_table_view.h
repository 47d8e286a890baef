#pragma once
// The main window's and the Debug window's side of the probe table.
#include <cstdint>
#include <string>
#include <vector>

#include "core/util/date_time.h"

namespace bremora {

// The counters behind the latest counted probe of an already known station.
struct ProbeDebugCounters {
    std::int16_t expected = 0;
    DateTime received;
    std::int16_t actual = 0;
    float reliability = 0;  // unrounded
    DateTime hourStart;
};

class ProbeTableView {
  public:
    virtual ~ProbeTableView() = default;
    // The "Probe Mon Stations" list holds one line per in-use station, in table order.
    // Replaces the whole list at once.
    virtual void setProbeList(const std::vector<std::string>& lines) = 0;
    // Inserts the line of a new station at `row`; the rows from there move down.
    virtual void insertProbeLine(int row, const std::string& line) = 0;
    // Replaces the line at `row`.
    virtual void setProbeLine(int row, const std::string& line) = 0;
    // The main window's status line.
    virtual void setStatus(const std::string& text) = 0;
    // Whether "&Debug" is checked; the Debug hooks below are called only then.
    virtual bool debugChecked() const = 0;
    // "Decoded Data" of the Debug window.
    virtual void showDebugDecoded(const std::string& text) = 0;
    virtual void showDebugCounters(const ProbeDebugCounters& counters) = 0;
};

}  // namespace bremora
