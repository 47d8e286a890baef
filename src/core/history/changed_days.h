#pragma once
// The local days whose stored minutes changed, in the order of the changes, numbered so
// that a view which read the file at one count asks only for the days changed since. A
// few hundred changes are remembered; a view further behind reads everything again.
#include <cstdint>
#include <deque>
#include <vector>

namespace bremora {

class ChangedDays {
  public:
    static constexpr std::size_t kRemembered = 256;

    void note(std::int64_t day);
    // Grows with every change.
    std::uint64_t count() const { return count_; }
    // The days changed after count `seen`, each once, into `days`; false when some of
    // them are no longer remembered.
    bool since(std::uint64_t seen, std::vector<std::int64_t>& days) const;

  private:
    struct Change {
        std::uint64_t at;
        std::int64_t day;
    };
    // A run of changes to one day is one entry, at its latest count.
    std::deque<Change> changes_;
    std::uint64_t count_ = 0;
    // The latest count of the changes forgotten.
    std::uint64_t forgottenAt_ = 0;
};

}  // namespace bremora
