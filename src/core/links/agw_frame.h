#pragma once
// The fixed-layout frames of the AGW Packet Engine TCP interface: a 36-byte header
// followed by the data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bremora {

inline constexpr std::size_t kAgwHeaderSize = 36;
inline constexpr std::size_t kAgwCallsignSize = 10;

// One frame as received. Callsigns are the header fields up to their first NUL.
struct AgwFrame {
    std::uint8_t port = 0;
    char kind = 0;
    std::string callFrom;
    std::string callTo;
    std::string data;
};

// The same as views into the reader's buffer, valid until its next append() or reset().
struct AgwFrameView {
    std::uint8_t port = 0;
    char kind = 0;
    std::string_view callFrom;
    std::string_view callTo;
    std::string_view data;
};

struct AgwFrameBuild {
    std::string bytes;
    std::string error;  // non-empty: the frame was refused and `bytes` is empty
};

// Builds one frame to send. For the kind 'V' the via list (a count byte, then one
// 10-byte field per entry) precedes the data and is counted in the data length;
// for every other kind it is ignored. A callsign longer than its 10-byte field or a
// port that is no AGW port index (0-255) is refused rather than sent corrupted.
AgwFrameBuild buildAgwFrame(std::string_view callFrom, std::string_view callTo,
                            std::string_view data, char kind, std::int16_t port,
                            std::string_view viaList);

}  // namespace bremora
