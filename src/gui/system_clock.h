#pragma once
#include "core/util/clock.h"

namespace bremora::gui {

// The machine's clock, local and UTC.
class SystemClock : public Clock {
  public:
    DateTime now() const override;
    DateTime nowUtc() const override;
};

}  // namespace bremora::gui
