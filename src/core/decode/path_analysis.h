#pragma once
// How many digipeater hops a frame took, read off its via path: comma-separated entries
// without blanks, an entry followed by "*" having repeated the frame (its H bit). An
// engine may mark every repeated entry or only the last one: every entry before a mark
// has repeated the frame too, since a digipeater only takes the first entry not yet
// repeated.
#include <cstdint>
#include <string_view>

namespace bremora {

// Counts what the frame proves:
// - each repeated callsign is one hop (a tracing digipeater puts its own callsign in);
// - a repeated alias (WIDEn-N, WIDEn, WIDE, RELAY, TRACEn-N, TRACEn) stands for the hops
//   it records, n - N (n for a bare WIDEn), at least 1, but only while no callsign stands
//   before it: once a digipeater has put its callsign in, the hops after it are counted
//   by the callsigns, and the alias it decremented would count them twice;
// - an entry that nothing repeated adds nothing. This holds for an unmarked WIDEn-N with
//   N below n too: a frame without any H bit is taken as heard direct, its WIDE2-1 as the
//   path its sender asked for, although an old digipeater that does not trace leaves the
//   same text.
// So MB7UK*,WIDE2-1 is 1 hop, D1,D2*,WIDE2* 2, RELAY*,WIDE* 2 and WIDE1-1,WIDE2-1 0.
// Saturates at the limits of 16 bits.
std::int16_t countHops(std::string_view path);

// Whether any entry repeated the frame: a frame without is heard direct.
bool anyRepeated(std::string_view path);

}  // namespace bremora
