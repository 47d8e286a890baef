#pragma once
// The packet sources that COMMS names, compared exactly.
#include <string_view>

namespace bremora {

inline constexpr std::string_view kCommsAgw = "AGW";
inline constexpr std::string_view kCommsUiView32 = "UI-View32";
// An engine's KISS TCP port (KISS_ADDRESS) and a TNC on a serial line (KISS_SERIAL_DEVICE).
inline constexpr std::string_view kCommsKiss = "KISS";
inline constexpr std::string_view kCommsKissSerial = "KISS Serial";

inline bool isKissComms(std::string_view comms) {
    return comms == kCommsKiss || comms == kCommsKissSerial;
}

}  // namespace bremora
