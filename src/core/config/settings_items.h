#pragma once
// The settings file is read as items, not lines: an item is the text up to the next comma
// or line end, with its leading blanks skipped. A hand-written line holding a comma
// therefore reads as two items.
#include <string>
#include <string_view>
#include <vector>

namespace bremora {

// Line ends are CR, LF or CR LF. An empty line is one empty item; nothing after the last
// line end is no item, so an empty text has no items at all.
std::vector<std::string> splitSettingsItems(std::string_view fileText);

}  // namespace bremora
