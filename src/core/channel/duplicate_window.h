#pragma once
// The transmissions heard in the last 30 seconds, by a hash of their source, destination
// and information field: a repeated frame with the same three is a copy, whatever its
// path. Fixed size, so remembering and looking up allocate nothing.
#include <array>
#include <cstdint>
#include <string_view>

namespace bremora {

inline constexpr std::int64_t kDuplicateSeconds = 30;

// The key of a frame: what a copy through any digipeater keeps unchanged.
std::uint64_t duplicateKey(std::string_view source, std::string_view destination,
                           std::string_view info);

class DuplicateWindow {
  public:
    // Far more frames than a 1200 or 9600 baud channel carries in 30 s; beyond it the
    // oldest are forgotten early.
    static constexpr std::size_t kCapacity = 2048;

    // Whether a frame with `key` was first heard at most 30 s before `nowSeconds`; if
    // not, it is remembered as first heard now. A copy does not renew the original, so
    // an unchanged beacon every 10 s is a new frame again once 30 s have passed.
    bool seenElseRemember(std::uint64_t key, std::int64_t nowSeconds);
    // A transmission heard now for certain (heard direct): its copies are counted from
    // here, even where the same frame went out less than 30 s before.
    void remember(std::uint64_t key, std::int64_t nowSeconds);
    void clear();

  private:
    struct Entry {
        std::uint64_t key = 0;
        std::int64_t heardAt = 0;
    };
    // The remembered frames are found through an index rather than by walking them: at
    // a few hundred frames a second the walk cost more than the rest of a frame's road.
    // Open addressing, twice the ring's size, holding ring position + 1 (0: empty) of
    // the newest entry of each key.
    static constexpr int kIndexBits = 12;
    static constexpr std::size_t kIndexSize = std::size_t{1} << kIndexBits;
    static_assert(kIndexSize >= 2 * kCapacity);

    static std::size_t home(std::uint64_t key) { return key >> (64 - kIndexBits); }
    // The index place of `key`, or the empty one where it would go.
    std::size_t place(std::uint64_t key) const;
    // Remembers `key` as heard now; `at` is its index place.
    void rememberAt(std::size_t at, std::uint64_t key, std::int64_t nowSeconds);
    // The oldest entry leaves the ring, and the index when it is the key's newest.
    void forget(std::size_t position);

    std::array<Entry, kCapacity> entries_{};
    std::array<std::uint16_t, kIndexSize> index_{};
    std::size_t next_ = 0;   // where the next frame goes
    std::size_t count_ = 0;  // entries in use, newest just before next_
};

}  // namespace bremora
