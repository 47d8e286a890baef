/*
 * Parses a bridge address by splitting the host from the port. A bracketed host ends at its ']',
 * which must be followed directly by ':'; otherwise the text must hold exactly one ':'. The port
 * must pass parseTcpPort, and the host must be non-empty and contain no blank before it is
 * normalised.
 */
#include "core/util/bridge_address.h"

#include "core/util/host_address.h"
#include "core/util/text.h"

namespace bremora {

std::optional<BridgeAddress> parseBridgeAddress(std::string_view text) {
    const std::string_view address = trimBlanksView(text);
    std::string_view host;
    std::string_view port;
    if (!address.empty() && address.front() == '[') {
        const std::size_t close = address.find(']');
        // A missing ']' or text such as "[::1]8032" fails here. substr at the very end yields an
        // empty view, so "[::1]" also fails.
        if (close == std::string_view::npos || address.substr(close + 1, 1) != ":")
            return std::nullopt;
        host = address.substr(1, close - 1);
        // close + 2 steps over ']' and ':': "[::1]:8032" gives host "::1" and port "8032".
        port = address.substr(close + 2);
    } else {
        const std::size_t colon = address.find(':');
        // A second ":" would be a bare IPv6 address, whose port cannot be told apart.
        if (colon == std::string_view::npos ||
            address.find(':', colon + 1) != std::string_view::npos) {
            return std::nullopt;
        }
        host = address.substr(0, colon);
        port = address.substr(colon + 1);
    }
    const auto number = parseTcpPort(port);
    // Trimming removes blanks only around the whole text, so "host :80" leaves "host " and is
    // refused.
    if (host.empty() || !number || contains(host, " "))
        return std::nullopt;
    return BridgeAddress{normaliseHostAddress(host), static_cast<std::uint16_t>(*number)};
}

}  // namespace bremora
