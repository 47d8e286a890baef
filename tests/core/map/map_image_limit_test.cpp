/*
 * Tests the map image pixel limit and how it relates to the decoder's allocation limit.
 */
#include "core/map/map_image_limit.h"

#include <gtest/gtest.h>

namespace bremora {
namespace {

// The cap is 80,000,000 pixels: 10000×8000 passes, 80,000,001×1 fails, and 8944² = 79,995,136
// passes while 8945² = 80,013,025 fails. Zero or negative sides are refused. The limit in
// megabytes must cover the largest map at four bytes per pixel but stay below a 16000 square.
TEST(MapImageLimit, LargeMapsPassAndDecompressionBombsAreRefused) {
    const struct {
        std::int64_t width, height;
        bool allowed;
    } cases[] = {
        {800, 600, true},    {8000, 8000, true},    {10000, 8000, true},   {8944, 8944, true},
        {8945, 8945, false}, {16000, 16000, false}, {65535, 65535, false}, {80'000'001, 1, false},
        {0, 600, false},     {800, 0, false},       {-1, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mapImageSizeAllowed(c.width, c.height), c.allowed) << c.width << "x" << c.height;
    // The decoder's allocation limit lets the largest accepted map through, no more.
    EXPECT_GE(std::int64_t{kMapAllocationLimitMb} << 20, kMaxMapPixels * 4);
    EXPECT_LT(std::int64_t{kMapAllocationLimitMb} << 20, 16000LL * 16000 * 4);
}

}  // namespace
}  // namespace bremora
