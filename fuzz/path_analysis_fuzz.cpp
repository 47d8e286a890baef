// Via paths: the three path functions must cope with any text, and a normalised path
// is either empty or ends in a mark. It is the marked path cut after its last mark,
// marks removed and every entry marked once, though it is found without marking.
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
    std::string cut;
    if (const auto last = marked.rfind('*'); last != std::string::npos) {
        for (char c : std::string_view(marked).substr(0, last + 1)) {
            if (c == ',')
                cut += '*';
            if (c != '*')
                cut += c;
        }
        cut += '*';
    }
    if (normalised != cut)
        std::abort();
    bremora::countHops(path);
    bremora::countHops(marked);
    bremora::countHops(normalised);
    return 0;
}
