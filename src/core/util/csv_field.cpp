/*
 * Writes one CSV field and quotes it only when needed. A formula-like start gets a leading
 * apostrophe inside the quotes, and quotes within the text are doubled.
 */
#include "core/util/csv_field.h"

namespace bremora {

std::string csvField(std::string_view text) {
    const bool formula =
        !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    const bool special = text.find_first_of(",\"\r\n") != std::string_view::npos;
    if (!formula && !special)
        return std::string(text);
    std::string field = "\"";
    if (formula)
        field += '\'';
    for (const char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    field += '"';
    return field;
}

}  // namespace bremora
