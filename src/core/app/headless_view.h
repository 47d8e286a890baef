#pragma once
// The main view of a station without a screen: it draws nothing and writes each new
// status-line text, time-stamped, as one line to a log (standard error).
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/app/null_main_view.h"
#include "core/util/clock.h"

namespace bremora {

// `latin1` as one line of UTF-8 text for a terminal or the journal: line breaks become
// blanks (trailing ones are dropped) and every other control character is written as
// \xNN, so that nothing heard on the air can steer the terminal.
std::string printableLogLine(std::string_view latin1);

// A text without one visible character, such as the engine's binary version reply as the
// status line gets it: it says nothing in a log.
bool isBinaryText(std::string_view latin1);

class HeadlessView : public NullMainView {
  public:
    // `lampTimer` starts (true) or stops (false) the one-second RX lamp timer, which
    // runs as in the window.
    HeadlessView(const Clock& clock, std::ostream& log, std::function<void(bool)> lampTimer);

    // "yyyy-mm-dd hh:nn:ss text" in local time, only when the text differs from the last;
    // binary texts are left out.
    void setStatus(const std::string& text) override;
    // The log keeps every frame's line.
    void setFrameStatus(const FrameStatusText& frame) override { MainView::setFrameStatus(frame); }
    // The ports as one readable line ("Engine ports: ..."), not the engine's list itself.
    void showEnginePorts(std::string_view answer, const std::string& statusText) override;
    // Always written, like a message.
    void setLastingStatus(const std::string& text) override;
    // The note that nothing is transmitted until the station is set in the settings file.
    void offerSetup(std::string_view question) override;

    // A message box's text, always written: there is nobody to click it away.
    void showMessage(const std::string& text) override;
    void setLampTimerRunning(bool running) override;

  private:
    void writeLine(const std::string& text);

    const Clock& clock_;
    std::ostream& log_;
    std::function<void(bool)> lampTimer_;
    std::string lastStatus_;
    bool anyStatus_ = false;
};

}  // namespace bremora
