#pragma once
// An own UI frame as an AGW engine takes it: an "M" frame without digipeaters, a "V"
// frame with the via list when UNPROTO names any.
#include <string>
#include <string_view>

namespace bremora {

struct AgwUnproto {
    char kind = 'M';
    std::string viaList;
    // Why the frame cannot go out; empty when it can.
    std::string error;
};

// `path` as UNPROTO writes it: "WIDE1-1,WIDE2-1", empty for none.
AgwUnproto agwUnproto(std::string_view path);

}  // namespace bremora
