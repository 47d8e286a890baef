#pragma once
// One field of a CSV file that spreadsheets open.
#include <string>
#include <string_view>

namespace bremora {

// One field as CSV carries it: quoted, with quotes doubled, when it holds a comma, a
// quote or a line end; a field that a spreadsheet would take for a formula (starting
// "=", "+", "-", "@", tab or CR) is quoted with a leading "'" so that it stays text.
std::string csvField(std::string_view text);

}  // namespace bremora
