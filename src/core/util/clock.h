#pragma once
#include "core/util/date_time.h"

namespace bremora {

// The only source of time for the core: the GUI supplies the system clock, tests a
// fake one.
class Clock {
  public:
    virtual ~Clock() = default;
    // Local wall-clock date and time.
    virtual DateTime now() const = 0;
    // The same instant in UTC.
    virtual DateTime nowUtc() const = 0;
};

}  // namespace bremora
