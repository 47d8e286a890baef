#pragma once
// Text put into an HTML page as the text it is: "<b>" shows as typed, never as a tag.
#include <string>
#include <string_view>

namespace bremora {

// `text` with &, <, >, " and ' written as character references.
std::string htmlText(std::string_view text);

}  // namespace bremora
