/*
 * A display counts as reachable when one of three environment variables is non-empty, or when an
 * argument names a platform, with one or two dashes, bare or with "=".
 */
#include "core/app/display_check.h"

namespace bremora {

bool displayAvailable(const EnvironmentLookup& environment,
                      std::span<const std::string> arguments) {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!environment(name).empty())
            return true;
    }
    for (const std::string& argument : arguments) {
        if (argument == "-platform" || argument == "--platform" ||
            argument.starts_with("-platform=") || argument.starts_with("--platform="))
            return true;
    }
    return false;
}

}  // namespace bremora
