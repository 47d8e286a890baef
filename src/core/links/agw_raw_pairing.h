#pragma once
// Asked for raw frames ("k"), the engine sends each heard frame twice, one right after
// the other: first raw in a "K" frame, then as monitor text ("U" for a UI frame, "I" or
// "S" for the others). The raw frame is the one counted: its H bits mark the digipeaters
// that repeated it (direwolf's monitor text marks none) and its bytes give the airtime.
// So the monitor frame that directly follows a "K" frame is that frame's text: shown in
// the status line, not counted again. A "U" frame that follows no "K" frame, from an
// engine that sends no raw frames, is counted from its text as before; so are the own
// transmitted frames ("T"), which come without a raw twin.
namespace bremora {

class AgwRawPairing {
  public:
    // Every frame the engine sends, in order: true for a monitor frame that is the text
    // of the raw frame before it.
    bool isTextOfRawFrame(char kind);
    // A new connection: nothing is waiting for its text.
    void reset() { rawFrameBefore_ = false; }

  private:
    bool rawFrameBefore_ = false;
};

}  // namespace bremora
