/*
 * Serialises one outgoing AGW frame: the callsigns, the port and the data length are checked
 * first, then the 36-byte header is laid out field by field, followed by the via list and the
 * data.
 */
#include "core/links/agw_frame.h"

#include <limits>

namespace bremora {

namespace {

void appendCallsign(std::string& out, std::string_view call) {
    out.append(call);
    // Pads to the 10-byte field with NULs; sizes were checked against kAgwCallsignSize, so the
    // subtraction cannot wrap.
    out.append(kAgwCallsignSize - call.size(), '\0');
}

void appendLittleEndian32(std::string& out, std::uint32_t value) {
    // Least significant byte first: a length of 0x102 becomes 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

}  // namespace

AgwFrameBuild buildAgwFrame(std::string_view callFrom, std::string_view callTo,
                            std::string_view data, char kind, std::int16_t port,
                            std::string_view viaList) {
    AgwFrameBuild result;
    for (std::string_view call : {callFrom, callTo}) {
        if (call.size() > kAgwCallsignSize) {
            result.error = "Callsign too long for AGW frame: " + std::string(call);
            return result;
        }
    }
    if (port < 0 || port > 255) {
        result.error = "Port out of range for AGW frame: " + std::to_string(port);
        return result;
    }
    const std::string_view via = kind == 'V' ? viaList : std::string_view{};
    const std::size_t dataLength = via.size() + data.size();
    if (dataLength > std::numeric_limits<std::uint32_t>::max()) {
        result.error = "Data too long for AGW frame";
        return result;
    }

    std::string& out = result.bytes;
    out.reserve(kAgwHeaderSize + dataLength);
    // Header order: port and 3 zero bytes, kind and 3 zero bytes, two 10-byte callsigns, the
    // 4-byte length and 4 user bytes, 36 in all.
    out.push_back(static_cast<char>(port));
    out.append(3, '\0');
    out.push_back(kind);
    out.append(3, '\0');  // reserved, PID 0, reserved
    appendCallsign(out, callFrom);
    appendCallsign(out, callTo);
    appendLittleEndian32(out, static_cast<std::uint32_t>(dataLength));
    out.append(4, '\0');  // user
    out.append(via);
    out.append(data);
    return result;
}

}  // namespace bremora
