// The duplicate window finds its frames through an index; it must answer exactly as a
// walk over the last frames, newest first, would.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/channel/duplicate_window.h"

namespace bremora {
namespace {

// The frames remembered, newest last, as the window keeps them: at most its capacity.
class WalkedWindow {
  public:
    bool seenElseRemember(std::uint64_t key, std::int64_t now) {
        for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) {
            if (now - it->second > kDuplicateSeconds)
                break;
            if (it->first == key)
                return true;
        }
        remember(key, now);
        return false;
    }
    void remember(std::uint64_t key, std::int64_t now) {
        frames_.emplace_back(key, now);
        if (frames_.size() > DuplicateWindow::kCapacity)
            frames_.erase(frames_.begin());
    }

  private:
    std::vector<std::pair<std::uint64_t, std::int64_t>> frames_;
};

struct Traffic {
    const char* name;
    int framesPerSecond;
    int distinctFrames;     // how many different frames go round
    std::uint64_t keyMask;  // narrow masks crowd the index's home places together
    int directOneIn = 0;    // frames heard direct, remembered without asking; 0: none
};

class DuplicateWindowAgainstAWalk : public ::testing::TestWithParam<Traffic> {};

TEST_P(DuplicateWindowAgainstAWalk, AnswersAsTheWalk) {
    const Traffic traffic = GetParam();
    std::mt19937_64 random(42);
    DuplicateWindow window;
    WalkedWindow walk;
    std::int64_t now = 1'000'000;
    int duplicates = 0;
    for (int second = 0; second < 200; ++second, ++now) {
        for (int i = 0; i < traffic.framesPerSecond; ++i) {
            const std::uint64_t frame = random() % traffic.distinctFrames;
            // Spread over the top bits as real keys are, then crowded by the mask.
            const std::uint64_t key = (frame * 0x9E3779B97F4A7C15ULL) & traffic.keyMask;
            if (traffic.directOneIn > 0 && random() % traffic.directOneIn == 0) {
                walk.remember(key, now);
                window.remember(key, now);
                continue;
            }
            const bool seen = walk.seenElseRemember(key, now);
            ASSERT_EQ(window.seenElseRemember(key, now), seen)
                << "second " << second << " frame " << i;
            duplicates += seen ? 1 : 0;
        }
        if (second == 150)  // the day end forgets every frame
            window.clear(), walk = WalkedWindow{};
    }
    EXPECT_GT(duplicates, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Traffic, DuplicateWindowAgainstAWalk,
    ::testing::Values(Traffic{"AQuietChannel", 1, 40, ~0ULL},
                      Traffic{"ABusyChannel", 30, 1500, ~0ULL},
                      Traffic{"MoreThanTheRingHolds", 200, 20000, ~0ULL},
                      Traffic{"KeysSharingHomes", 120, 5000, 0xFF00'0000'0000'FFFFULL},
                      Traffic{"HeardDirectAndRepeated", 30, 1500, ~0ULL, 3},
                      Traffic{"HeardDirectBeyondTheRing", 200, 20000, ~0ULL, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bremora
