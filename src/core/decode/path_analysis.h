#pragma once
// Digipeater paths: marking the WIDE entries that have been used and counting the
// hops a packet took. Paths are comma-separated entries without blanks; an entry
// followed by "*" has repeated the packet.
#include <cstdint>
#include <string>
#include <string_view>

namespace bremora {

// Marks every WIDEn-N whose N differs from n, and every bare WIDEn before a comma
// or at the end, with "*" (already marked entries get a second one).
std::string starWIDE(std::string_view packet);

// Cuts the path after its last marked entry (after starWIDE) and marks every
// remaining entry exactly once. A path with no marked entry at all, which the
// decoders never pass, gives "".
std::string normalisePath(std::string_view path);
// The same into `out`, reusing its room: nothing is allocated once it is large enough.
void normalisePathInto(std::string_view path, std::string& out);

// The hop count: used-up WIDE hops plus marked entries, one less for a marked
// TRACEn. Saturates at the limits of 16 bits.
std::int16_t countHops(std::string_view path);

}  // namespace bremora
