/*
 * Keeps the changed days in a bounded queue numbered by a rising count. Repeated changes to the
 * last day merge into one entry, and it lists the days changed after a given count.
 */
#include "core/history/changed_days.h"

#include <algorithm>

namespace bremora {

void ChangedDays::note(std::int64_t day) {
    ++count_;
    if (!changes_.empty() && changes_.back().day == day) {
        changes_.back().at = count_;
        return;
    }
    if (changes_.size() == kRemembered) {
        // The dropped entry's count marks how far back since() can still answer.
        forgottenAt_ = changes_.front().at;
        changes_.pop_front();
    }
    changes_.push_back({count_, day});
}

bool ChangedDays::since(std::uint64_t seen, std::vector<std::int64_t>& days) const {
    days.clear();
    if (seen < forgottenAt_)
        return false;
    for (auto change = changes_.rbegin(); change != changes_.rend() && change->at > seen;
         ++change) {
        if (std::find(days.begin(), days.end(), change->day) == days.end())
            days.push_back(change->day);
    }
    return true;
}

}  // namespace bremora
