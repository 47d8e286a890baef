// Information fields: recognition and decoding of the PHGR group must agree, and the
// description must be buildable for whatever was decoded.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/probe/phg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view info(reinterpret_cast<const char*>(data), size);
    const bremora::PhgValues values = bremora::decodePHG(info);
    const bool probe = bremora::isProbePacket(info, "");
    if (probe != (values.power != -1))
        std::abort();
    if (bremora::isProbePacket(info, info) && bremora::isProbePacket(info, "TCPIP"))
        std::abort();
    if (size > 0)
        bremora::rateValue(static_cast<char>(data[0]));
    bremora::describeProbe(std::string(info.substr(0, 10)), static_cast<std::int16_t>(size),
                           values);
    return 0;
}
