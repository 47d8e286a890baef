#pragma once
// The packet source named by COMMS as the `kind` label of the link metrics. A source
// whose connection state the program follows has a row here; adding a kind of link is
// one row.
#include <optional>
#include <string_view>

namespace bremora {

// nullopt for a source without a followed connection (UI-View32's links).
std::optional<std::string_view> linkKindOf(std::string_view comms);

}  // namespace bremora
