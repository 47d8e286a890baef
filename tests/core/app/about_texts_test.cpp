/*
 * Checks platformText over a table of kernel and window-system pairs: a known kernel becomes a
 * system name and a known window system a name in parentheses, others stay as given, an empty
 * window system drops the parentheses and an empty kernel reads unknown.
 */
#include "core/app/about_texts.h"

#include <gtest/gtest.h>

namespace bremora {
namespace {

TEST(PlatformText, NamesTheSystemAndTheWindowSystemItRunsOn) {
    const struct {
        const char* kernel;
        const char* windowSystem;
        const char* text;
    } cases[] = {
        {"linux", "xcb", "Platform Linux (X11)"},
        {"linux", "wayland", "Platform Linux (Wayland)"},
        {"linux", "offscreen", "Platform Linux (offscreen)"},
        {"winnt", "windows", "Platform Windows (Windows)"},
        {"darwin", "cocoa", "Platform macOS (Cocoa)"},
        {"haiku", "", "Platform haiku"},
        {"", "eglfs", "Platform unknown (eglfs)"},
    };
    // Each failure names its kernel, which tells the rows apart.
    for (const auto& c : cases)
        EXPECT_EQ(platformText(c.kernel, c.windowSystem), c.text) << c.kernel;
}

}  // namespace
}  // namespace bremora
