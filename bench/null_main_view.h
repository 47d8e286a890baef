#pragma once
// A main view that shows nothing, for measuring the main form alone.
#include "core/app/null_main_view.h"

namespace bremora::bench {

using NullView = NullMainView;

}  // namespace bremora::bench
