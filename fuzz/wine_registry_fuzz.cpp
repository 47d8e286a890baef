// The reader of Wine's "user.reg" over any bytes, and the mapping of whatever folder text
// it finds into the prefix.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/util/wine_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string folder =
        bremora::findRegistryString(text, bremora::kUiView32SettingsKey, "Program Folder");
    const std::string mapped = bremora::windowsPathToPrefix(folder, "/prefix");
    if (!mapped.empty() && mapped.back() != '/')
        std::abort();
    bremora::windowsPathToPrefix(text, "/prefix");
    return 0;
}
