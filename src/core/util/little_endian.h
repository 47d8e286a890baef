#pragma once
// Bytes read as one word with the first byte in the low bits, the order AX.25 sends them,
// whatever the machine's own byte order.
#include <bit>
#include <cstdint>
#include <cstring>

namespace bremora {

template <class Word>
Word loadLittleEndian(const void* at) {
    const auto* bytes = static_cast<const unsigned char*>(at);
    Word word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, bytes, sizeof word);
    } else {
        for (int i = static_cast<int>(sizeof word) - 1; i >= 0; --i)
            word = static_cast<Word>(word << 8 | bytes[i]);
    }
    return word;
}

}  // namespace bremora
