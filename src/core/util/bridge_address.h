#pragma once
// Where the UI-View32 bridge listens, as UIVIEW32_BRIDGE gives it: "host:port", with an
// IPv6 address in brackets ("[::1]:8032").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bremora {

inline constexpr std::uint16_t kUiView32BridgeDefaultPort = 8032;

struct BridgeAddress {
    std::string host;
    std::uint16_t port = 0;
};

// Blanks around are allowed; the host is written as normaliseHostAddress does. nullopt
// without a host or without a port of 1 to 65535.
std::optional<BridgeAddress> parseBridgeAddress(std::string_view text);

}  // namespace bremora
