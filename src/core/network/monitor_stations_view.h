#pragma once
// The "Bremora Mon Stations" box of the main window: the list and the colour button.
#include <string>

#include "core/util/canvas.h"

namespace bremora {

class MonitorStationsView {
  public:
    virtual ~MonitorStationsView() = default;
    // Adds `line` at the bottom of the list, first removing the top line when
    // `dropOldest`; the newest line is selected and scrolled into view.
    virtual void addMonitorLine(const std::string& line, bool dropOldest) = 0;
    // The face colour of the button that chooses the map text colour.
    virtual void setColourButton(Rgb colour) = 0;
};

}  // namespace bremora
