/*
 * Hashes a text into a 64-bit key by folding first its length and then its bytes into the key with
 * mix, which is a xor, a multiply and a shift-xor.
 */
#include "core/util/text_key.h"

#include <cstring>

namespace bremora {

namespace {

constexpr std::uint64_t kMultiplier = 0xBF58476D1CE4E5B9ULL;

std::uint64_t mix(std::uint64_t key, std::uint64_t word) {
    key = (key ^ word) * kMultiplier;
    return key ^ (key >> 31);
}

std::uint64_t load64(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint32_t load32(const char* bytes) {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

}  // namespace

std::uint64_t textKey(std::string_view text, std::uint64_t key) {
    const char* at = text.data();
    std::size_t left = text.size();
    key = mix(key, left);
    for (; left >= 8; at += 8, left -= 8)
        key = mix(key, load64(at));
    // The last up to 7 bytes, read in two overlapping pieces rather than one by one.
    if (left >= 4) {
        // With four to seven bytes left, the first four and the last four are used, overlapping
        // when fewer than eight remain: with five, bytes 0-3 and 1-4.
        key = mix(key, load32(at) | static_cast<std::uint64_t>(load32(at + left - 4)) << 32);
    } else if (left > 0) {
        const auto byte = [at](std::size_t i) { return static_cast<unsigned char>(at[i]); };
        // With one to three bytes left, the first, middle and last are used, so one byte repeats
        // byte 0 and three take bytes 0, 1 and 2; the length mixed in first tells these cases
        // apart.
        key = mix(key, byte(0) | byte(left / 2) << 8 | byte(left - 1) << 16);
    }
    return key;
}

}  // namespace bremora
