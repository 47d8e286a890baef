#pragma once
#include "core/util/null_canvas.h"

namespace bremora::bench {

using bremora::NullCanvas;

}  // namespace bremora::bench
