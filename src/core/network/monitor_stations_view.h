#pragma once
// The "Bremora Mon Stations" box of the main window: the list and the colour button.
#include <string>
#include <vector>

#include "core/util/canvas.h"

namespace bremora {

class MonitorStationsView {
  public:
    virtual ~MonitorStationsView() = default;
    // The whole list, newest last; the newest line is selected and scrolled into view.
    virtual void showMonitorList(const std::vector<std::string>& lines) = 0;
    // The face colour of the button that chooses the map text colour.
    virtual void setColourButton(Rgb colour) = 0;
};

}  // namespace bremora
