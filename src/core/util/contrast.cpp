/*
 * Measures contrast as WCAG does. Each sRGB channel is linearised and weighted into a relative
 * luminance, and the ratio is the lighter luminance plus 0.05 over the darker plus 0.05.
 * readableOn moves a colour in 64 even steps towards the black or white that contrastingText
 * picks, and stops at the first step that meets the minimum.
 */
#include "core/util/contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bremora {

namespace {

double channel(int value) {
    const double c = value / 255.0;
    // Undoes the sRGB gamma: a linear segment up to 0.04045 and a 2.4 power above it.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb colour) {
    return 0.2126 * channel(colour.r) + 0.7152 * channel(colour.g) + 0.0722 * channel(colour.b);
}

std::uint8_t mix(int from, int to, double share) {
    // Rounded rather than truncated, so a share of 1 lands exactly on the target.
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * share));
}

}  // namespace

double contrastRatio(Rgb a, Rgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb contrastingText(Rgb background) {
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    // Ties go to black.
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

Rgb readableOn(Rgb designed, Rgb background, double minimum) {
    if (contrastRatio(designed, background) >= minimum)
        return designed;
    const Rgb target = contrastingText(background);
    constexpr int kSteps = 64;
    for (int step = 1; step <= kSteps; ++step) {
        const double share = static_cast<double>(step) / kSteps;
        const Rgb candidate{mix(designed.r, target.r, share), mix(designed.g, target.g, share),
                            mix(designed.b, target.b, share)};
        if (contrastRatio(candidate, background) >= minimum)
            return candidate;
    }
    // Reached only when even the last step, which equals the target, falls short. The better of
    // black and white is then returned.
    return target;
}

}  // namespace bremora
