#include "core/channel/duplicate_window.h"

#include "core/channel/text_key.h"

namespace bremora {

std::uint64_t duplicateKey(std::string_view source, std::string_view destination,
                           std::string_view info) {
    return textKey(info, textKey(destination, textKey(source)));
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
