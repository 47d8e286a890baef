#pragma once
// Asked for raw frames ("k"), the engine sends each heard frame twice, one right after
// the other: first raw in a "K" frame, then as monitor text ("U" for a UI frame, "I" or
// "S" for the others). The raw frame is the one counted: its H bits mark the digipeaters
// that repeated it (direwolf's monitor text marks none) and its bytes give the airtime.
// So a "U" frame that directly follows a "K" frame is that frame's text, shown in the
// status line and not counted again, only when the raw frame was taken and the text
// describes the same frame: same port, source, destination and information field. Any
// other "U" frame (after a raw frame that was refused, of another frame, or from an
// engine that sends no raw frames) is counted from its text; so are the own transmitted
// frames ("T"), which come without a raw twin.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/decode/heard_frame.h"

namespace bremora {

class AgwRawPairing {
  public:
    // A "K" frame on `port`: `frame` is the UI frame taken from it, left as it is until
    // the next raw frame; none when it was refused or is no UI frame.
    void rawFrameHeard(unsigned port, const HeardFrame* frame);
    // Every other frame the engine sends, in order: true for a "U" frame that is the text
    // of the raw frame before it. Any monitor frame ("U", "I", "S") ends the wait.
    bool isTextOfRawFrame(char kind, unsigned port, std::string_view data);
    // A new connection: nothing is waiting for its text.
    void reset() { waiting_ = false; }
    // While a raw frame waits for its text: the bytes after which the reader need wake,
    // the text's whole AGW frame as the engine writes it and the first bytes of the frame
    // after it. The text then comes in one read with the next raw frame, or when the
    // reader's wait runs out, instead of waking the reader on its own. 0 otherwise.
    std::size_t wakeBytes() const;

  private:
    bool waiting_ = false;
    unsigned port_ = 0;
    const HeardFrame* frame_ = nullptr;
    // The raw frame's first monitor line up to its via list, " 1:Fm N0CALL-1 To APRS"
    // without its leading blank, and its first information line; room reused from frame to
    // frame.
    std::string addresses_;
    std::string information_;
};

}  // namespace bremora
