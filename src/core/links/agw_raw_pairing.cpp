#include "core/links/agw_raw_pairing.h"

#include <algorithm>
#include <charconv>

#include "core/links/agw_frame.h"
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

std::size_t digitCount(std::size_t number) {
    std::size_t digits = 1;
    while (number >= 10) {
        number /= 10;
        ++digits;
    }
    return digits;
}

// The AGW frame of the engine's monitor text of `frame`: the header, then
// " 1:Fm SRC To DEST Via DIGI1,DIGI2 <UI pid=F0 Len=28 PF=0 >[12:34:56]" CR, the
// information field, CR and a NUL. The engine marks no digipeater "*".
std::size_t textFrameBytes(const HeardFrame& frame) {
    std::size_t bytes = kAgwHeaderSize + 1 + digitCount(frame.port + 1) + 4 + frame.source.size() +
                        4 + frame.destination.size();
    if (!frame.digipeaters.empty()) {
        bytes += 5 + frame.digipeaters.size() -
                 static_cast<std::size_t>(
                     std::count(frame.digipeaters.begin(), frame.digipeaters.end(), '*'));
    }
    bytes += 9 + 2 + 5 + digitCount(frame.infoField.size()) + 8 + 8 + 2;
    return bytes + frame.infoField.size() + 2;
}

// The frame after the text has at least its header: a part of it is enough to know the
// text has come whole, with room for a text a little longer than foreseen.
constexpr std::size_t kNextFrameBytes = 16;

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
    frame_ = frame;
}

std::size_t AgwRawPairing::wakeBytes() const {
    // Worked out only for a text that did not come with its raw frame. The frame's via
    // entries are the receiver's own text; of the others only the lengths are read.
    return waiting_ ? textFrameBytes(*frame_) + kNextFrameBytes : 0;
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
