// Via paths: the three path functions must cope with any text, and a normalised path
// is either empty or ends in a mark.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/decode/path_analysis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096)
        return 0;  // paths are short; marking makes some 300 passes over the text
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    const std::string marked = bremora::starWIDE(path);
    const std::string normalised = bremora::normalisePath(path);
    if (!normalised.empty() && normalised.back() != '*')
        std::abort();
    if (normalised.find("**") != std::string::npos)
        std::abort();
    bremora::countHops(path);
    bremora::countHops(marked);
    bremora::countHops(normalised);
    return 0;
}
