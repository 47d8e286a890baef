#pragma once
// A raw frame kept for the status line: its bytes, its port and when it came. The engine's
// monitor text is written only when the line shows it, not for every frame of a stream
// that the line, painted a few times a second, never shows.
#include <string>
#include <string_view>

#include "core/util/date_time.h"

namespace bremora {

class FrameStatusText {
  public:
    // Keeps a copy of `frame` (a UI frame, no FCS) heard or sent on port `portIndex` at
    // `heard`, in the room of the last one: no allocation once a frame as long was kept.
    void keep(std::string_view frame, unsigned portIndex, const DateTime& heard);
    // Replaces `text` with the status line's text of the frame: the engine's monitor text
    // as the line shows an engine's monitor frame.
    void write(std::string& text) const;

  private:
    std::string bytes_;
    unsigned port_ = 0;
    DateTime heard_{};
};

}  // namespace bremora
