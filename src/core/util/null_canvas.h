#pragma once
#include <string>

#include "core/util/canvas.h"

namespace bremora {

// A surface that draws nothing: for a station without a screen, and for benchmarks
// that measure the work before the paint.
class NullCanvas : public Canvas {
  public:
    void clear() override {}
    void line(double, double, double, double, int, Rgb) override {}
    void fillBox(double, double, double, double, Rgb) override {}
    void text(double, double, const std::string&, Rgb) override {}
};

}  // namespace bremora
