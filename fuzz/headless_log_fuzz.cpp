// Status texts from the air written to a terminal or the journal: whatever the bytes,
// one line of valid UTF-8 without a control character. The same bytes as the engine's
// answer to the port query give one line naming its ports.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/app/headless_view.h"
#include "core/links/agw_receive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!bremora::enginePortsText(text).starts_with("Engine ports: "))
        std::abort();
    const std::string line = bremora::printableLogLine(text);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte < 0x20 || byte == 0x7F)
            std::abort();
        if (byte >= 0x80) {
            // Only the two-byte forms of U+00A0..U+00FF.
            const auto next = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
            if ((byte != 0xC2 && byte != 0xC3) || (next & 0xC0) != 0x80 ||
                (byte == 0xC2 && next < 0xA0))
                std::abort();
            ++i;
        }
    }
    return 0;
}
