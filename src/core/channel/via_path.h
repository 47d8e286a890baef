#pragma once
// What a frame's via list says about how it was heard. The list is comma-separated, an
// entry followed by "*" having repeated the frame (its H bit); as a monitor text shows
// it, "*" may stand only after the last repeated entry, every entry before it having
// repeated the frame too.
#include <string_view>

namespace bremora {

// The entries no digipeater has taken yet, the path still asked for: everything after
// the last "*" and its comma; the whole list when nothing repeated it.
std::string_view unrepeatedEntries(std::string_view digipeaters);

// Hops the entries ask for: N of every WIDEn-N and TRACEn-N, n of a bare WIDEn.
int requestedHops(std::string_view entries);

// The first obsolete alias among the entries (RELAY, WIDE without a digit, TRACE of any
// form), "" when none.
std::string_view obsoleteAlias(std::string_view entries);

// The position an APRS information field gives, as text: the latitude, symbol table,
// longitude and symbol of a position report (with or without time stamp, plain or
// compressed), or for Mic-E the destination with the longitude bytes. Empty when the
// frame carries no position.
std::string_view positionText(std::string_view info);
bool isMicE(std::string_view info);

}  // namespace bremora
