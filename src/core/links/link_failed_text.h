#pragma once
// The status line of a packet link that has failed, the same for every kind of link:
// "Connection error AGW 127.0.0.1:8000: Connection refused, retrying in 30 s".
#include <string>
#include <string_view>

namespace bremora {

// `link` names the link ("AGW 127.0.0.1:8000", "KISS serial /dev/ttyUSB0"); an empty
// `reason` and a `retrySeconds` of 0 or less leave their parts out.
std::string linkFailedText(std::string_view link, std::string_view reason, int retrySeconds);

}  // namespace bremora
