#pragma once
// "/": the live page. It carries no figures itself: its script reads /status.json every
// few seconds and draws the day and the last ten minutes, with nothing loaded from
// elsewhere, so that it works on a station without internet. Texts from the air reach
// the page only as text nodes.
#include <string_view>

namespace bremora {

inline constexpr const char* kLivePageContentType = "text/html; charset=utf-8";
inline constexpr const char* kStatusJsonContentType = "application/json";

std::string_view livePage();

}  // namespace bremora
