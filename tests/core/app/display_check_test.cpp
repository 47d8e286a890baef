/*
 * Tests displayAvailable, which decides from an environment lookup and the command-line arguments
 * whether the window can start, and kNoDisplayLine, the single line shown when it cannot. A
 * non-empty DISPLAY or WAYLAND_DISPLAY, a QT_QPA_PLATFORM setting, or a platform chosen with
 * "-platform name" or "--platform=name" makes a display available.
 */
#include "core/app/display_check.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace bremora {
namespace {

struct DisplayCase {
    std::map<std::string, std::string> environment;
    std::vector<std::string> arguments;
    bool available;
};

TEST(DisplayCheck, ADisplayOrAChosenPlatformLetsTheWindowStart) {
    const DisplayCase cases[] = {
        {{}, {"bremora"}, false},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {"bremora"}, false},
        {{{"DISPLAY", ":0"}}, {"bremora"}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, {"bremora"}, true},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, {"bremora"}, true},
        {{}, {"bremora", "-platform", "vnc"}, true},
        {{}, {"bremora", "--platform=offscreen"}, true},
        // A platform's name as an ordinary argument chooses nothing.
        {{}, {"bremora", "offscreen"}, false},
    };
    for (const auto& c : cases) {
        // An unset variable reads as an empty string, so a variable set to empty counts as unset.
        const auto lookup = [&c](const char* name) {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::string() : found->second;
        };
        // The last argument and the number of variables name the failing row.
        EXPECT_EQ(displayAvailable(lookup, c.arguments), c.available)
            << c.arguments.back() << " with " << c.environment.size() << " variables";
    }
}

TEST(DisplayCheck, TheLineNamesTheHeadlessOption) {
    // The line points at the option that runs without a window, and has no line break of its own.
    EXPECT_NE(kNoDisplayLine.find("--headless"), std::string_view::npos);
    EXPECT_EQ(kNoDisplayLine.find('\n'), std::string_view::npos);
}

}  // namespace
}  // namespace bremora
