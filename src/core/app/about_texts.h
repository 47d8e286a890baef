#pragma once
// The About box's texts that depend on where the program runs.
#include <string>
#include <string_view>

namespace bremora {

// "Platform Linux (X11)": the operating system from its kernel's name as the toolkit
// reports it ("linux", "winnt", "darwin") and the window system it draws on ("xcb",
// "wayland"); names it does not know are shown as given, an empty one left out.
std::string platformText(std::string_view kernelType, std::string_view windowSystem);

}  // namespace bremora
