#pragma once
// How long a failure stays in the status line: packets change it several times a
// second, and a failure read in passing is a failure not read.
#include <cstdint>

#include "core/util/clock.h"

namespace bremora {

class StatusHold {
  public:
    explicit StatusHold(const Clock& clock) : clock_(clock) {}

    // A lasting text was shown just now.
    void hold();
    // Whether ordinary texts must still wait: for kLastingStatusSeconds after the last
    // hold (a clock set back ends the wait rather than stretching it).
    bool holding() const;

  private:
    const Clock& clock_;
    bool held_ = false;
    std::int64_t heldAt_ = 0;
};

}  // namespace bremora
