/*
 * Reads a via list and an APRS information field as text views. forEachEntry splits the list on
 * commas, strips trailing stars and marks the entries at or before the last star as repeated, and
 * requestedHops and obsoleteAlias build on it. The position helpers cut fixed-size slices out of
 * the information field, returning views into the caller's text.
 */
#include "core/channel/via_path.h"

#include <algorithm>

#include "core/util/text.h"

namespace bremora {

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Calls `visit` with every entry of the list, "*" removed, and whether it repeated.
template <typename Visit>
void forEachEntry(std::string_view list, Visit&& visit) {
    // Every entry starting at or before the last star repeated the frame, since a star only
    // follows the last repeated one.
    const auto lastStar = lastOf(list, '*');
    std::size_t at = 0;
    // After the last entry `at` goes one past the end; a trailing comma gives one empty entry,
    // which is skipped.
    while (at <= list.size() && !list.empty()) {
        const auto comma = std::min(list.find(',', at), list.size());
        std::string_view entry = list.substr(at, comma - at);
        const bool repeated = lastStar != std::string_view::npos && at <= lastStar;
        while (!entry.empty() && entry.back() == '*')
            entry.remove_suffix(1);
        if (!entry.empty())
            visit(entry, repeated);
        at = comma + 1;
    }
}

}  // namespace

std::string_view unrepeatedEntries(std::string_view digipeaters) {
    const auto lastStar = lastOf(digipeaters, '*');
    if (lastStar == std::string_view::npos)
        return digipeaters;
    // The list runs on after the last star only if a comma follows it: "A*,B" gives "B", and
    // "A,B*" gives "".
    const auto comma = digipeaters.find(',', lastStar);
    return comma == std::string_view::npos ? std::string_view() : digipeaters.substr(comma + 1);
}

int requestedHops(std::string_view entries) {
    int hops = 0;
    forEachEntry(entries, [&](std::string_view entry, bool) {
        std::size_t n = 0;
        if (entry.starts_with("WIDE"))
            n = 4;
        else if (entry.starts_with("TRACE"))
            n = 5;
        else
            return;
        // WIDE2 adds 2 and a bare TRACE3 adds nothing, while WIDE2-1 or TRACE3-2 add the digit
        // after the dash, 1 and 2.
        if (entry.size() == n + 1 && digit(entry[n]) && n == 4)
            hops += entry[n] - '0';  // bare WIDEn
        else if (entry.size() == n + 3 && digit(entry[n]) && entry[n + 1] == '-' &&
                 digit(entry[n + 2]))
            hops += entry[n + 2] - '0';
    });
    return hops;
}

std::string_view obsoleteAlias(std::string_view entries) {
    std::string_view found;
    forEachEntry(entries, [&](std::string_view entry, bool) {
        if (!found.empty())
            return;
        // Exact names or dashed forms only, so WIDE2-1 is not taken for the bare WIDE, but any
        // TRACE is.
        const bool relay = entry == "RELAY" || entry.starts_with("RELAY-");
        const bool wide = entry == "WIDE" || entry.starts_with("WIDE-");
        if (relay || wide || entry.starts_with("TRACE"))
            found = entry;
    });
    return found;
}

bool isMicE(std::string_view info) {
    return !info.empty() && (info[0] == '`' || info[0] == '\'');
}

std::string_view positionText(std::string_view info) {
    if (info.empty())
        return {};
    std::size_t start = 0;
    switch (info[0]) {
        case '!':
        case '=':
            start = 1;
            break;
        case '/':
        case '@':
            start = 8;  // past the 7-character time stamp
            break;
        case '`':
        case '\'':
            // The latitude is in the destination; the caller keys it with that.
            return info.substr(1, std::min<std::size_t>(6, info.size() - 1));
        default:
            return {};
    }
    // A report with nothing after its type character or time stamp has no position.
    if (start >= info.size())
        return {};
    // Plain: 8 + 1 + 9 + 1 characters; compressed: 13.
    const std::size_t length = digit(info[start]) ? 19 : 13;
    if (info.size() - start < length)
        return {};
    return info.substr(start, length);
}

}  // namespace bremora
