#pragma once
// The three load graphs of the main window: the packets of every minute of the day, the
// minutes of the current 10-minute window and the seconds of the current minute. Each
// mark is drawn once and persists until its graph is cleared; only the busy text last
// drawn is kept, so that the same figures are not drawn again.
#include <cstdint>
#include <string>

#include "core/config/settings.h"
#include "core/util/canvas.h"

namespace bremora {

class LoadGraphs {
  public:
    LoadGraphs(Canvas& dayGraph, Canvas& windowGraph, Canvas& distributionGraph,
               const Settings& settings);

    // Grey plot area and black labels; the captions and red axis lines are the window's.
    void drawDistributionAxes();
    void drawWindowAxes();
    void drawDayAxes();

    // One tick at the second a packet arrived; seconds after 56 draw nothing.
    void markDistribution(std::int16_t second);
    // Minutes 1..9 of the window; 0 packets draw nothing.
    void drawWindowBar(std::int16_t minuteInWindow, std::int16_t packets);
    // Erases the minute's column and draws its bar coloured by load; 0 packets draw nothing.
    void drawDayBar(std::int16_t minuteOfDay, std::int16_t packets);

    // The channel's busy share at the top right of the day graph, beside its caption: the
    // current minute's and the last ten minutes' average, in percent. Replaces the last
    // one drawn; the same text as the one still shown draws nothing.
    void drawBusy(double minutePercent, double recentPercent);

    void clearDistribution();
    void clearWindow();
    void clearDay();

  private:
    // Bar height in packets after DIVIDE_BY_FACTOR, which may change whenever settings are saved.
    std::int16_t scaledHeight(std::int16_t packets) const;

    Canvas& day_;
    Canvas& window_;
    Canvas& distribution_;
    const Settings& settings_;
    // The busy text on the day graph; empty once anything else may have drawn over it.
    std::string busyShown_;
};

}  // namespace bremora
