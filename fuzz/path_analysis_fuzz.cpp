// Via paths: the hop count must cope with any text, never be negative, and read the same
// whether an engine marks every repeated entry or only the last one.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/decode/path_analysis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096)
        return 0;  // paths are short
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    const std::int16_t hops = bremora::countHops(path);
    if (hops < 0 || (hops > 0 && !bremora::anyRepeated(path)))
        std::abort();
    // Every entry up to the last marked one marked too.
    const auto last = path.rfind('*');
    if (last == std::string_view::npos) {
        if (hops != 0)
            std::abort();
        return 0;
    }
    std::string everyMarked;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == ',' && i < last && (i == 0 || path[i - 1] != '*'))
            everyMarked += '*';
        everyMarked += path[i];
    }
    if (bremora::countHops(everyMarked) != hops)
        std::abort();
    return 0;
}
