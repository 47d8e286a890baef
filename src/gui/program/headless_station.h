#pragma once
#include <filesystem>
#include <memory>
#include <ostream>

#include "core/app/headless_view.h"
#include "core/app/main_form.h"
#include "gui/program/station_links.h"
#include "gui/program/system_clock.h"
#include "gui/server/status_server.h"

namespace bremora::gui {

// The main form without a window, for a station computer with no screen: the same
// packet engine link and timers as the main window, a view that draws nothing and
// writes the status line to a log. Needs only a QCoreApplication.
class HeadlessStation {
  public:
    struct Options {
        const Clock* clock = nullptr;  // the system clock when null
        std::ostream* log = nullptr;   // standard error when null
    };

    HeadlessStation(std::filesystem::path programFolder, Options options);
    explicit HeadlessStation(std::filesystem::path programFolder)
        : HeadlessStation(std::move(programFolder), Options{}) {}
    ~HeadlessStation();

    // The form's start-up, then the timers.
    void startUp();
    // What closing the main window does.
    void shutDown();

    MainForm& form() { return station_->form(); }
    StatusServer& statusServer() { return station_->statusServer(); }

  private:
    SystemClock systemClock_;
    std::unique_ptr<HeadlessView> view_;
    std::unique_ptr<StationLinks> station_;
};

}  // namespace bremora::gui
