#pragma once
// 64-bit keys of short texts for the tables a heard frame looks up: the duplicate
// window, the station index, the position of a station and the minute's sender tally.
// Eight bytes at a time, since every heard frame takes several; kept in memory only,
// never stored.
#include <cstdint>
#include <string_view>

namespace bremora {

inline constexpr std::uint64_t kTextKeySeed = 0x9E3779B97F4A7C15ULL;

// The key of `text` continued from `key`: texts chained this way cannot run together, as
// each one's length goes into the key with it.
std::uint64_t textKey(std::string_view text, std::uint64_t key = kTextKeySeed);

}  // namespace bremora
