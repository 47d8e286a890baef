#pragma once
// Appending numbers and escaped texts to the status page's answers. Numbers are
// locale-free; texts from the air are single-byte and may hold anything.
#include <cstdint>
#include <string>
#include <string_view>

namespace bremora {

// Shortest text that reads back as the same double ("0.25", "1e-05"); integers as such.
void appendNumber(std::string& out, double value);
void appendNumber(std::string& out, std::uint64_t value);
void appendNumber(std::string& out, std::int64_t value);
inline void appendNumber(std::string& out, int value) {
    appendNumber(out, static_cast<std::int64_t>(value));
}

// A JSON string with its quotes. Latin-1 bytes above 127 and control bytes become
// \u00XX, and <, > and & too, so that the text stays inert wherever a page puts it.
void appendJsonString(std::string& out, std::string_view text);

// A Prometheus label value without its quotes: backslash, double quote and line feed
// escaped as the text format says.
void appendLabelValue(std::string& out, std::string_view text);

}  // namespace bremora
