/*
 * Builds the Debug window's field texts: the counters as strings in a fixed order, the reliability
 * as a short decimal, and packet text with its line endings made uniform.
 */
#include "core/probe/debug_texts.h"

#include <charconv>

namespace bremora {

std::array<std::string, 5> debugCounterTexts(const ProbeDebugCounters& counters) {
    return {std::to_string(counters.expected), formatDateTime(counters.received),
            std::to_string(counters.actual), reliabilityText(counters.reliability),
            formatDateTime(counters.hourStart)};
}

std::string reliabilityText(float reliability) {
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, reliability, std::chars_format::general, 7);
    return std::string(text, result.ptr);
}

std::string debugFieldText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    // A CR followed by LF is dropped and the LF kept, while a lone CR becomes LF: "a\r\nb\rc"
    // gives "a\nb\nc".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            shown += text[i];
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            shown += '\n';
        }
    }
    return shown;
}

}  // namespace bremora
