#pragma once
// A raw AX.25 UI frame read into a HeardFrame, with no monitor text between: the
// addresses are written once into room of their own ("N0CALL-1", the via entries with
// "*" after each whose H bit is set), the information field is viewed where it is.
#include <array>

#include "core/decode/ax25_frame.h"
#include "core/decode/heard_frame.h"

namespace bremora {

class RawHeardFrame {
  public:
    // Fills `heard` from `frame` heard on port `port` (0 the first); `heard` points into
    // this object and into `frame`'s bytes. False when the frame has nothing to hand on: a
    // third-party packet whose enclosed header has no ">".
    bool read(const Ax25Frame& frame, unsigned port, HeardFrame& heard);

  private:
    // Source and a blank, destination, and the via entries: at most 9 characters an
    // address, a mark and a comma each after the first.
    std::array<char, 10 + 9 + kAx25MaxDigipeaters * 11> room_{};
};

}  // namespace bremora
