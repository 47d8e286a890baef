#pragma once
// What the Probe Statistics window shows, as its form tells it.
#include <cstddef>
#include <string>
#include <vector>

#include "core/probe/text_grid.h"
#include "core/util/canvas.h"

namespace bremora {

class ProbeStatsView {
  public:
    virtual ~ProbeStatsView() = default;
    // The 24-hour graph.
    virtual Canvas& graph() = 0;
    // The station grid, replaced whole.
    virtual void showStationGrid(const TextGrid& grid) = 0;
    // Sets a legend box without it counting as a click.
    virtual void setLegendChecked(std::size_t bucket, bool checked) = 0;
    // Shows or hides the raw-data panel and sets the window's outer height.
    virtual void showRawPanel(bool shown, int windowHeightTwips) = 0;
    // The per-minute grid, replaced whole.
    virtual void showMinuteGrid(const TextGrid& grid) = 0;
    // The station lines of one minute and the label above them.
    virtual void showMinuteStations(const std::vector<std::string>& lines,
                                    const std::string& label) = 0;
    // A message box with an OK button.
    virtual void showMessage(const std::string& text) = 0;
};

}  // namespace bremora
