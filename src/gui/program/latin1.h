#pragma once
// The program's single-byte texts as Qt strings, at the edge of each widget.
#include <QString>
#include <string>
#include <string_view>

#include "core/util/text.h"

namespace bremora::gui {

inline QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// What the user typed, as a single-byte text for the rules in core. A character beyond
// Latin-1 becomes kNotLatin1, which those rules refuse, not the "?" that Qt would put in
// its place and that would then be saved silently.
inline std::string singleByte(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text)
        bytes.push_back(c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : kNotLatin1);
    return bytes;
}

}  // namespace bremora::gui
