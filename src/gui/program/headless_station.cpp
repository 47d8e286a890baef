/*
 * Builds a windowless station: a HeadlessView that logs to the chosen stream, and StationLinks
 * wired to it. It uses the clock and log from the options, or the system clock and standard error
 * when they are null.
 */
#include "gui/program/headless_station.h"

#include <iostream>

namespace bremora::gui {

HeadlessStation::HeadlessStation(std::filesystem::path programFolder, Options options) {
    const Clock& clock = options.clock != nullptr ? *options.clock : systemClock_;
    std::ostream& log = options.log != nullptr ? *options.log : std::cerr;
    view_ = std::make_unique<HeadlessView>(clock, log, [this](bool running) {
        // The check covers lamp calls made while station_ is still being constructed, before it is
        // assigned.
        if (station_)
            station_->setLampTimerRunning(running);
    });
    station_ = std::make_unique<StationLinks>(std::move(programFolder), clock, *view_);
}

HeadlessStation::~HeadlessStation() = default;

void HeadlessStation::startUp() {
    station_->startUp();
}

void HeadlessStation::shutDown() {
    station_->form().unload();
}

}  // namespace bremora::gui
