#pragma once
// The fixed fields of the own beacons: the load object's name and the AGW via list of a
// digipeater path, as the beacons build them and the Setup window checks them.
#include <cstddef>
#include <string>
#include <string_view>

namespace bremora {

// Widest load-object name and digipeater callsign that their fixed fields hold.
inline constexpr std::size_t kMaxObjectNameLength = 9;
inline constexpr std::size_t kMaxViaCallLength = 10;

// One byte holding the number of comma-separated entries, then each entry padded with
// NUL bytes to ten. Entries longer than ten are written whole (they do not fit the
// frame); callers check viaEntriesFit first.
std::string buildViaList(std::string_view path);

// True when no entry of the comma-separated path is longer than ten characters.
bool viaEntriesFit(std::string_view path);

}  // namespace bremora
