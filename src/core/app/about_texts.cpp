/*
 * Builds the About box's platform line from the kernel and window-system names the toolkit
 * reports. Known names are mapped through two fixed tables, unknown ones pass through as given,
 * and an empty kernel name reads "unknown".
 */
#include "core/app/about_texts.h"

#include <utility>

namespace bremora {

namespace {

using Name = std::pair<std::string_view, std::string_view>;

constexpr Name kSystems[] = {
    {"linux", "Linux"},     {"winnt", "Windows"}, {"darwin", "macOS"},
    {"freebsd", "FreeBSD"}, {"netbsd", "NetBSD"}, {"openbsd", "OpenBSD"},
};

constexpr Name kWindowSystems[] = {
    {"xcb", "X11"},         {"wayland", "Wayland"}, {"wayland-egl", "Wayland"},
    {"windows", "Windows"}, {"cocoa", "Cocoa"},     {"offscreen", "offscreen"},
};

template <std::size_t N>
std::string_view known(const Name (&names)[N], std::string_view name) {
    // Exact, case-sensitive match, first pair wins: "xcb" gives "X11", while "xorg" comes back as
    // "xorg".
    for (const auto& [given, shown] : names) {
        if (given == name)
            return shown;
    }
    return name;
}

}  // namespace

std::string platformText(std::string_view kernelType, std::string_view windowSystem) {
    std::string text = "Platform ";
    text += kernelType.empty() ? std::string_view("unknown") : known(kSystems, kernelType);
    // An empty window system adds nothing: ("winnt", "") gives "Platform Windows".
    if (!windowSystem.empty()) {
        text += " (";
        text += known(kWindowSystems, windowSystem);
        text += ')';
    }
    return text;
}

}  // namespace bremora
