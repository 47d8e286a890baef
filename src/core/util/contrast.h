#pragma once
// Colours that stay readable on the desktop's theme: the colours the windows were drawn
// with are kept where they can be read, and moved only as far as needed where not.
#include "core/util/canvas.h"

namespace bremora {

// The contrast of two colours as the web's accessibility guidelines measure it: 1 for
// the same colour up to 21 for black on white.
double contrastRatio(Rgb a, Rgb b);

// Black or white, whichever reads better on `background` (check marks and texts on
// coloured swatches).
Rgb contrastingText(Rgb background);

// `designed` when it has a contrast of at least `minimum` on `background`, else the
// nearest colour on the way from it to white (on a dark background) or black (on a light
// one) that has.
Rgb readableOn(Rgb designed, Rgb background, double minimum = 3.0);

}  // namespace bremora
