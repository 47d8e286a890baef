#pragma once
// A read-only table of texts as a window's grid shows it: a header row and the rows
// below it, every column centred.
#include <string>
#include <vector>

namespace bremora {

struct GridColumn {
    std::string header;
    int widthTwips = 0;  // 0 keeps the grid's default width
};

struct TextGrid {
    std::vector<GridColumn> columns;
    // Each row holds one text per column.
    std::vector<std::vector<std::string>> rows;
};

}  // namespace bremora
