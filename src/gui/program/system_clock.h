#pragma once
#include <cstdint>
#include <mutex>

#include "core/util/clock.h"

namespace bremora::gui {

// The machine's clock, local and UTC. The local zone's offset is looked up in the
// first reading of every UTC minute, not in every reading, so a reading costs no file
// access. Offsets change on whole minutes, so a daylight-saving switch shows at once;
// a change of the system's zone shows within a minute.
class SystemClock : public Clock {
  public:
    DateTime now() const override;
    DateTime nowUtc() const override;

  private:
    std::int64_t localOffsetFor(std::int64_t utcSeconds) const;

    mutable std::mutex mutex_;
    mutable std::int64_t offsetMinute_ = -1;  // the UTC minute the offset was looked up in
    mutable std::int64_t offsetSeconds_ = 0;
};

}  // namespace bremora::gui
