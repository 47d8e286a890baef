#pragma once
// Reading another monitor station's load object:
// ";NAME     *ddhhnnz5241.00N\00230.00W? 37 In 10 Minutes".
#include <optional>
#include <string_view>

namespace bremora {

// Views into the information field read: valid while it is.
struct LoadObjectReport {
    std::string_view countText;  // as found, not yet checked to be a number
    std::string_view latitude;
    std::string_view longitude;
};

// The count after the first "?" and the position between the first "z" and the first
// "?"; nullopt when the position has no second piece.
std::optional<LoadObjectReport> readLoadObject(std::string_view info);

}  // namespace bremora
