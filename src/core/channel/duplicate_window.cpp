#include "core/channel/duplicate_window.h"

#include "core/util/text_key.h"

namespace bremora {

std::uint64_t duplicateKey(std::string_view source, std::string_view destination,
                           std::string_view info) {
    return textKey(info, textKey(destination, textKey(source)));
}

bool DuplicateWindow::seenElseRemember(std::uint64_t key, std::int64_t nowSeconds) {
    std::size_t at = place(key);
    // Only the key's newest entry counts: were it older than the window, so would be any
    // earlier one. A clock set back makes it look young, which ends at most 30 s later.
    if (index_[at] != 0 && nowSeconds - entries_[index_[at] - 1].heardAt <= kDuplicateSeconds)
        return true;
    rememberAt(at, key, nowSeconds);
    return false;
}

void DuplicateWindow::remember(std::uint64_t key, std::int64_t nowSeconds) {
    rememberAt(place(key), key, nowSeconds);
}

void DuplicateWindow::rememberAt(std::size_t at, std::uint64_t key, std::int64_t nowSeconds) {
    if (count_ == kCapacity) {
        forget(next_);
        at = place(key);  // forgetting may have moved the index entries
    } else {
        ++count_;
    }
    entries_[next_] = {key, nowSeconds};
    index_[at] = static_cast<std::uint16_t>(next_ + 1);
    next_ = (next_ + 1) % kCapacity;
}

std::size_t DuplicateWindow::place(std::uint64_t key) const {
    std::size_t at = home(key);
    while (index_[at] != 0 && entries_[index_[at] - 1].key != key)
        at = (at + 1) & (kIndexSize - 1);
    return at;
}

void DuplicateWindow::forget(std::size_t position) {
    std::size_t hole = place(entries_[position].key);
    if (index_[hole] != position + 1)
        return;  // the key was heard again since: its newest entry stays
    // Later entries of the same run move up into the hole, unless their home lies
    // between the hole and where they are.
    constexpr std::size_t kMask = kIndexSize - 1;
    for (std::size_t at = (hole + 1) & kMask; index_[at] != 0; at = (at + 1) & kMask) {
        const std::size_t own = home(entries_[index_[at] - 1].key);
        if (((at - own) & kMask) >= ((at - hole) & kMask)) {
            index_[hole] = index_[at];
            hole = at;
        }
    }
    index_[hole] = 0;
}

void DuplicateWindow::clear() {
    index_.fill(0);
    next_ = 0;
    count_ = 0;
}

}  // namespace bremora
