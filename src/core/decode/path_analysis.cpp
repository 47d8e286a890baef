#include "core/decode/path_analysis.h"

#include <algorithm>

#include "core/util/rounding.h"
#include "core/util/text.h"

namespace bremora {

namespace {

// The SSID of an alias: "" for none, else "-" and one or two digits up to 15; -1 when
// the text is no SSID.
int aliasSsid(std::string_view text) {
    if (text.empty())
        return 0;
    if (text.size() < 2 || text.size() > 3 || text[0] != '-' || !isDigit(text[1]))
        return -1;
    if (text.size() == 2)
        return text[1] - '0';
    if (!isDigit(text[2]))
        return -1;
    const int ssid = (text[1] - '0') * 10 + (text[2] - '0');
    return ssid <= 15 ? ssid : -1;
}

// The hops a repeated alias records, or 0 when `entry` is no alias (a callsign).
int recordedHops(std::string_view entry) {
    // Most entries are callsigns: only an R, W or T opens an alias.
    if (entry.empty() || (entry[0] != 'R' && entry[0] != 'W' && entry[0] != 'T'))
        return 0;
    int asked = -1;  // n of WIDEn and TRACEn; RELAY, WIDE and TRACE name no count
    std::string_view rest;
    if (entry.starts_with("RELAY")) {
        rest = entry.substr(5);
    } else if (entry.starts_with("WIDE") || entry.starts_with("TRACE")) {
        rest = entry.substr(entry[0] == 'W' ? 4 : 5);
        if (!rest.empty() && isDigit(rest[0])) {
            asked = rest[0] - '0';
            rest.remove_prefix(1);
        }
    } else {
        return 0;
    }
    const int left = aliasSsid(rest);
    if (left < 0)
        return 0;
    // Something repeated it, so at least once, also where it shows no decrement.
    return asked < 0 ? 1 : std::max(1, asked - left);
}

}  // namespace

bool anyRepeated(std::string_view path) {
    return path.find('*') != std::string_view::npos;
}

std::int16_t countHops(std::string_view path) {
    const auto lastMark = lastOf(path, '*');
    if (lastMark == std::string_view::npos)
        return 0;
    std::int64_t hops = 0;
    bool callsignBefore = false;
    for (std::size_t at = 0; at <= lastMark;) {
        const std::size_t end = std::min(path.find(',', at), path.size());
        std::string_view entry = path.substr(at, end - at);
        at = end + 1;
        while (!entry.empty() && entry.back() == '*')
            entry.remove_suffix(1);
        if (entry.empty())
            continue;
        if (const int recorded = recordedHops(entry); recorded > 0) {
            if (!callsignBefore)
                hops += recorded;
        } else {
            ++hops;
            callsignBefore = true;
        }
    }
    return saturateInt16(hops);
}

}  // namespace bremora
