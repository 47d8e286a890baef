#include "core/channel/duplicate_window.h"

namespace bremora {

namespace {

// FNV-1a, 64 bits.
void mix(std::uint64_t& hash, std::string_view text) {
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
}

}  // namespace

std::uint64_t duplicateKey(std::string_view source, std::string_view destination,
                           std::string_view info) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    mix(hash, source);
    mix(hash, ">");  // no address holds ">" or ":", so the fields cannot run together
    mix(hash, destination);
    mix(hash, ":");
    mix(hash, info);
    return hash;
}

bool DuplicateWindow::seenElseRemember(std::uint64_t key, std::int64_t nowSeconds) {
    // Newest first; stop at the first entry older than the window. A clock set back
    // makes every later entry look young, which ends at most 30 s later.
    for (std::size_t i = 0; i < count_; ++i) {
        const Entry& entry = entries_[(next_ + kCapacity - 1 - i) % kCapacity];
        if (nowSeconds - entry.heardAt > kDuplicateSeconds)
            break;
        if (entry.key == key)
            return true;
    }
    entries_[next_] = {key, nowSeconds};
    next_ = (next_ + 1) % kCapacity;
    if (count_ < kCapacity)
        ++count_;
    return false;
}

void DuplicateWindow::clear() {
    next_ = 0;
    count_ = 0;
}

}  // namespace bremora
