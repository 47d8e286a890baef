#pragma once
// Whether the window can be shown at all. Without a display Qt's platform plugin ends
// the process with an abort and a core dump; the program says what to do instead.
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace bremora {

// The value of an environment variable, "" when unset.
using EnvironmentLookup = std::function<std::string(const char* name)>;

// True when a platform is chosen (QT_QPA_PLATFORM, or "-platform" among `arguments`) or an
// X or Wayland display is named (DISPLAY, WAYLAND_DISPLAY).
bool displayAvailable(const EnvironmentLookup& environment, std::span<const std::string> arguments);

// The one line written when there is none; the program then ends with status 1.
inline constexpr std::string_view kNoDisplayLine =
    "bremora: no display (DISPLAY and WAYLAND_DISPLAY are not set): start it from a desktop "
    "session, or run it as a station without a screen with --headless";

}  // namespace bremora
