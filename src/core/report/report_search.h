#pragma once
// The Search button of the report window: the next line holding a text.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bremora {

// The first line after `selected` that contains `searchText` without its surrounding
// blanks (case-sensitive); the search starts at the first line when `selected` is the
// last line or none (-1). nullopt when no line from there on holds it.
std::optional<int> findNextReportLine(std::span<const std::string> lines, int selected,
                                      std::string_view searchText);

}  // namespace bremora
