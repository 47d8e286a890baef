#include "core/links/agw_raw_pairing.h"

#include <algorithm>
#include <charconv>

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

}  // namespace

void AgwRawPairing::rawFrameHeard(unsigned port, const HeardFrame* frame) {
    waiting_ = frame != nullptr;
    port_ = port;
    if (frame == nullptr)
        return;
    // The same port, source and destination as the engine writes them (the engines mark
    // repeating digipeaters differently), and the same information field up to its first
    // line end, make the same frame.
    char digits[12];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, frame->port + 1);
    addresses_.assign(digits, end);
    addresses_.append(":Fm ");
    addresses_.append(frame->source);
    addresses_.append(" To ");
    addresses_.append(frame->destination);
    information_.assign(frame->info);
}

bool AgwRawPairing::isTextOfRawFrame(char kind, unsigned port, std::string_view data) {
    if (kind != 'U' && kind != 'I' && kind != 'S')
        return false;
    const bool twin = waiting_ && kind == 'U' && port == port_ &&
                      addressesOf(trimBlanksView(data)) == addresses_ &&
                      informationOf(trimBlanksView(data)) == information_;
    waiting_ = false;
    return twin;
}

}  // namespace bremora
