/*
 * Stamps when a lasting text went up and measures the wait against the clock each time it is
 * asked.
 */
#include "core/app/status_hold.h"

#include "core/app/main_view.h"

namespace bremora {

void StatusHold::hold() {
    held_ = true;
    heldAt_ = toSeconds(clock_.now());
}

bool StatusHold::holding() const {
    if (!held_)
        return false;
    const std::int64_t since = toSeconds(clock_.now()) - heldAt_;
    return since >= 0 && since < kLastingStatusSeconds;
}

}  // namespace bremora
