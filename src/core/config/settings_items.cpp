/*
 * Splits settings text at commas and line ends into items, with leading blanks trimmed. lineOpen
 * decides whether text after the last separator is one more item. For "A,B\r\n\r\nC" the result is
 * "A", "B", "" and "C". A comma keeps the line open, so "A," ends with an empty item.
 */
#include "core/config/settings_items.h"

#include "core/util/text.h"

namespace bremora {

std::vector<std::string> splitSettingsItems(std::string_view fileText) {
    std::vector<std::string> items;
    std::size_t itemStart = 0;
    bool lineOpen = false;  // the current line has at least one character
    for (std::size_t i = 0; i < fileText.size(); ++i) {
        const char c = fileText[i];
        if (c != ',' && c != '\r' && c != '\n') {
            lineOpen = true;
            continue;
        }
        items.push_back(trimLeadingBlanks(fileText.substr(itemStart, i - itemStart)));
        if (c == ',') {
            lineOpen = true;
        } else {
            if (c == '\r' && i + 1 < fileText.size() && fileText[i + 1] == '\n')
                ++i;
            lineOpen = false;
        }
        itemStart = i + 1;
    }
    if (lineOpen)
        items.push_back(trimLeadingBlanks(fileText.substr(itemStart)));
    return items;
}

}  // namespace bremora
