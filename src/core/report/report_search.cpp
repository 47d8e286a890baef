/*
 * Scans the lines forward from just after the selection for the trimmed search text and does not
 * wrap past the end.
 */
#include "core/report/report_search.h"

#include "core/util/text.h"

namespace bremora {

std::optional<int> findNextReportLine(std::span<const std::string> lines, int selected,
                                      std::string_view searchText) {
    const int count = static_cast<int>(lines.size());
    // With 5 lines, a selected 4 or -1 starts at 0, and a selected 2 starts at 3.
    const int start = selected < 0 || selected >= count - 1 ? 0 : selected + 1;
    const std::string_view wanted = trimBlanksView(searchText);
    for (int i = start; i < count; ++i) {
        if (contains(lines[static_cast<std::size_t>(i)], wanted))
            return i;
    }
    return std::nullopt;
}

}  // namespace bremora
