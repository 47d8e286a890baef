#pragma once
// The program's single-byte texts as Qt strings, at the edge of each widget.
#include <QString>
#include <string_view>

namespace bremora::gui {

inline QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace bremora::gui
