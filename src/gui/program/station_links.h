#pragma once
#include <filesystem>
#include <memory>

#include "core/app/main_form.h"
#include "core/app/main_view.h"
#include "core/links/ui_view32_link.h"
#include "core/util/clock.h"
#include "gui/links/agw_socket.h"
#include "gui/links/curl_web_uploader.h"
#include "gui/links/kiss_port.h"
#include "gui/program/form_timers.h"
#include "gui/server/status_server.h"

namespace bremora::gui {

// A running station as the main window and the headless station share it: the main form
// wired to the links the window system lends it (the packet engine's socket, the KISS
// port, the web uploader, UI-View32 where the window has it), its timers and the status
// server.
class StationLinks {
  public:
    StationLinks(std::filesystem::path programFolder, const Clock& clock, MainView& view,
                 UiView32Link* uiView32 = nullptr);
    ~StationLinks();
    StationLinks(const StationLinks&) = delete;
    StationLinks& operator=(const StationLinks&) = delete;

    // The form's start-up, then the timers and the status server.
    void startUp();
    // The RX lamp's timer; the form may ask before the timers are built, while it starts.
    void setLampTimerRunning(bool running);

    MainForm& form() { return *form_; }
    FormTimers& timers() { return *timers_; }
    StatusServer& statusServer() { return *statusServer_; }

  private:
    AgwSocket agwSocket_;
    KissPort kissPort_;
    // Outlives the form, whose update action it reports to.
    CurlWebUploader webUploader_;
    std::unique_ptr<MainForm> form_;
    // Both hold on to the form: they go before it.
    std::unique_ptr<FormTimers> timers_;
    std::unique_ptr<StatusServer> statusServer_;
};

}  // namespace bremora::gui
