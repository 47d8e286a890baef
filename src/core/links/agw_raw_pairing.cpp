#include "core/links/agw_raw_pairing.h"

#include <algorithm>

#include "core/util/text.h"

namespace bremora {

namespace {

// The first line up to the via list or the frame kind: " 1:Fm N0CALL-1 To APRS".
std::string_view addressesOf(std::string_view text) {
    const std::string_view line = text.substr(0, text.find('\r'));
    return line.substr(0, std::min(line.find(" Via "), line.find(" <")));
}

// The information field up to its first line end or NUL; empty when there is no line.
std::string_view informationOf(std::string_view text) {
    const std::size_t lineEnd = text.find('\r');
    if (lineEnd == std::string_view::npos)
        return {};
    const std::string_view rest = text.substr(lineEnd + 1);
    return rest.substr(0, std::min(rest.find('\r'), rest.find('\0')));
}

// Whether two monitor texts describe the same frame: the same port, source and
// destination on their first line (the engines mark repeating digipeaters differently),
// and the same information field up to its first line end.
bool sameMonitoredFrame(std::string_view a, std::string_view b) {
    a = trimBlanksView(a);
    b = trimBlanksView(b);
    return addressesOf(a) == addressesOf(b) && informationOf(a) == informationOf(b);
}

}  // namespace

void AgwRawPairing::rawFrameHeard(unsigned port, std::string_view monitorText) {
    waiting_ = !monitorText.empty();
    port_ = port;
    text_.assign(monitorText);
}

bool AgwRawPairing::isTextOfRawFrame(char kind, unsigned port, std::string_view data) {
    if (kind != 'U' && kind != 'I' && kind != 'S')
        return false;
    const bool twin = waiting_ && kind == 'U' && port == port_ && sameMonitoredFrame(data, text_);
    waiting_ = false;
    return twin;
}

}  // namespace bremora
