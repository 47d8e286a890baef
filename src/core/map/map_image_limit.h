#pragma once
// How large a map image may be. A GIF, BMP or JPEG header of a few dozen bytes can declare
// 16000 x 16000 pixels, a gigabyte once decoded; the size a header declares is checked
// against this before anything is decoded.
#include <cstdint>

namespace bremora {

// 80 million pixels: an 8000 x 8000 map with room to spare (10000 x 8000, 8944 x 8944),
// at most 320 MB once decoded at four bytes a pixel.
inline constexpr std::int64_t kMaxMapPixels = 80'000'000;
// The decoder's allocation limit to match, in MiB: the largest accepted map at four
// bytes a pixel, rounded up.
inline constexpr int kMapAllocationLimitMb =
    static_cast<int>((kMaxMapPixels * 4 + (1 << 20) - 1) / (1 << 20));

// Whether an image of the declared size may be decoded as a map.
constexpr bool mapImageSizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxMapPixels / height;
}

}  // namespace bremora
