#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace bremora {

// The classic IPv4 forms a, a.b and a.b.c (the last part filling the remaining
// bytes, as in "127.0.01" = 127.0.0.1) written as a dotted quad. Any other text,
// a host name included, is returned unchanged.
std::string normaliseHostAddress(std::string_view host);

// AGW_WINSOCK_PORT as a TCP port: decimal 1..65535, blanks around allowed.
std::optional<unsigned> parseTcpPort(std::string_view text);

}  // namespace bremora
