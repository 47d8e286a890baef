#include "core/status/link_kinds.h"

namespace bremora {

namespace {

struct LinkKind {
    std::string_view comms;
    std::string_view kind;
};

constexpr LinkKind kLinkKinds[] = {
    {"AGW", "agw"},
    {"KISS", "kiss"},
    {"KISS Serial", "kiss_serial"},
};

}  // namespace

std::optional<std::string_view> linkKindOf(std::string_view comms) {
    for (const LinkKind& row : kLinkKinds) {
        if (row.comms == comms)
            return row.kind;
    }
    return std::nullopt;
}

}  // namespace bremora
