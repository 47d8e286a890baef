#pragma once
// One AX.25 frame as an engine's raw mode or a KISS TNC hands it over: the address
// field, control, PID and information field, without flags and FCS. Decoded in place:
// the information field is a view into the frame's bytes, nothing is allocated.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bremora {

inline constexpr std::size_t kAx25MaxDigipeaters = 8;

struct Ax25Address {
    std::array<char, 6> call{};  // capitals and digits, no padding blanks
    std::uint8_t callLength = 0;
    std::uint8_t ssid = 0;  // 0-15
    bool hBit = false;      // a digipeater: it has repeated the frame
    std::string_view callsign() const { return {call.data(), callLength}; }
};

struct Ax25Frame {
    Ax25Address destination;
    Ax25Address source;
    std::array<Ax25Address, kAx25MaxDigipeaters> digipeaters{};
    std::size_t digipeaterCount = 0;
    std::uint8_t control = 0;
    std::uint8_t pid = 0;   // UI and I frames only
    std::string_view info;  // UI and I frames only

    // An unnumbered information frame, poll/final bit either way: what APRS sends.
    bool isUi() const { return (control & 0xEF) == 0x03; }
    bool pollFinal() const { return (control & 0x10) != 0; }
};

enum class Ax25Error {
    None,
    TooShort,            // fewer bytes than two addresses and a control byte (and PID)
    NoEndOfAddress,      // no address has its end-of-address bit
    TooManyDigipeaters,  // more than 8 addresses after the source
    BadCallsign,         // a byte outside the AX.25 alphabet, or no callsign at all
};

// Fills `frame` from `bytes`; `frame.info` points into `bytes`.
Ax25Error decodeAx25Frame(std::string_view bytes, Ax25Frame& frame);

// What the error log says about a frame that is not AX.25.
std::string_view ax25ErrorText(Ax25Error error);

}  // namespace bremora
