/*
 * Maps a COMMS name to its link labels by scanning a fixed table, and picks the watched channel
 * from the port settings.
 */
#include "core/status/link_kinds.h"

#include "core/config/comms.h"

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

std::string_view stationLinkOf(std::string_view comms) {
    if (const auto kind = linkKindOf(comms))
        return *kind;
    // A COMMS that is neither in the table nor UI-View32 gets "none".
    return comms == kCommsUiView32 ? "uiview32" : "none";
}

int watchedChannel(const Settings& settings) {
    // MON_ON_PORT 3 gives channel 2; TX_ON_PORT is returned as it stands.
    if (settings.MON_ON_PORT >= 1)
        return settings.MON_ON_PORT - 1;
    return settings.TX_ON_PORT;
}

}  // namespace bremora
