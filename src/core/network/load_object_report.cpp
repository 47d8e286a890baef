#include "core/network/load_object_report.h"

#include "core/util/text.h"

namespace bremora {
namespace {

// Everything after the first `mark`; all of the text when there is none.
std::string_view after(std::string_view text, char mark) {
    const auto at = text.find(mark);
    return at == std::string_view::npos ? text : text.substr(at + 1);
}

// Everything before the first `mark`; all of the text when there is none.
std::string_view before(std::string_view text, char mark) {
    return text.substr(0, text.find(mark));
}

}  // namespace

std::optional<LoadObjectReport> readLoadObject(std::string_view info) {
    LoadObjectReport report;
    report.countText = before(trimBlanksView(after(info, '?')), ' ');

    const std::string_view position = trimBlanksView(before(after(info, 'z'), '?'));
    const char separator = position.find('\\') != std::string_view::npos ? '\\' : '/';
    const auto split = position.find(separator);
    if (split == std::string_view::npos)
        return std::nullopt;
    report.latitude = position.substr(0, split);
    report.longitude = before(position.substr(split + 1), separator);
    return report;
}

}  // namespace bremora
