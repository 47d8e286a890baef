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

// A real figure to the millionth ("3.4025" for a sum that came to 3.4025000000000003),
// in the shortest text that reads back as that value: a reader sees the figure, not the
// binary fraction left over from adding airtimes. Whole up to 2^53 / 10^6 seconds.
void appendMillionths(std::string& out, double value);

// A JSON string with its quotes. Latin-1 bytes above 127 and control bytes become
// \u00XX, and <, > and & too, so that the text stays inert wherever a page puts it.
void appendJsonString(std::string& out, std::string_view text);

// A Prometheus label value without its quotes: backslash, double quote and line feed
// escaped as the text format says, and Latin-1 bytes above 127 written in UTF-8, as the
// format must be (one byte that is not would make Prometheus refuse the whole scrape).
void appendLabelValue(std::string& out, std::string_view text);

}  // namespace bremora
