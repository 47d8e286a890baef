#include "core/decode/path_analysis.h"

#include <algorithm>
#include <vector>

#include "core/util/rounding.h"
#include "core/util/text.h"

namespace bremora {

namespace {

struct Replacement {
    std::string from;
    std::string to;
};

// The marking passes in their order: each works on the result of the one before.
std::vector<Replacement> wideMarkingPasses() {
    std::vector<Replacement> passes;
    for (int n = 0; n <= 15; ++n) {
        for (int hopsLeft = 0; hopsLeft <= 15; ++hopsLeft) {
            if (hopsLeft == n)
                continue;
            const std::string entry = "WIDE" + std::to_string(n) + "-" + std::to_string(hopsLeft);
            passes.push_back({entry, entry + "*"});
        }
    }
    for (int n = 0; n <= 15; ++n) {
        const std::string bare = "WIDE" + std::to_string(n);
        passes.push_back({bare + ",", bare + "*,"});
        passes.push_back({bare + " ", bare + "*"});
        passes.push_back({bare + ",", bare + "*,"});
    }
    return passes;
}

}  // namespace

std::string starWIDE(std::string_view packet) {
    static const std::vector<Replacement> passes = wideMarkingPasses();
    std::string s = std::string(packet) + ' ';
    if (!contains(s, "WIDE"))
        return trimBlanks(s);
    for (const Replacement& pass : passes) {
        if (contains(s, pass.from))
            s = replaceAll(s, pass.from, pass.to);
    }
    return trimBlanks(s);
}

std::string normalisePath(std::string_view path) {
    const std::string marked = starWIDE(path);
    const auto lastMark = marked.rfind('*');
    if (lastMark == std::string::npos)
        return {};
    std::string entries = marked.substr(0, lastMark + 1);
    entries.erase(std::remove(entries.begin(), entries.end(), '*'), entries.end());
    return replaceAll(entries, ",", "*,") + "*";
}

std::int16_t countHops(std::string_view path) {
    const std::string s = std::string(path) + ' ';
    std::int64_t sum = 0;
    const auto isWideAt = [&s](std::size_t i) { return s.compare(i, 4, "WIDE") == 0; };

    // WIDEn-N with N below n: n - N hops used.
    for (std::size_t i = 0; i + 7 <= s.size(); ++i) {
        if (isWideAt(i) && isDigit(s[i + 4]) && s[i + 5] == '-' && isDigit(s[i + 6]) &&
            s[i + 6] < s[i + 4]) {
            sum += s[i + 4] - s[i + 6];
        }
    }
    // Bare WIDEn: all n hops used.
    for (std::size_t i = 0; i + 5 <= s.size(); ++i) {
        const bool dashFollows = i + 5 < s.size() && s[i + 5] == '-';
        if (isWideAt(i) && isDigit(s[i + 4]) && !dashFollows)
            sum += s[i + 4] - '0';
    }
    sum += std::count(s.begin(), s.end(), '*');

    // A marked TRACEn comes with the callsign its digipeater inserted, whose star
    // already counts that hop.
    bool markedTrace = false;
    for (std::size_t i = 0; i + 7 <= path.size() && !markedTrace; ++i) {
        markedTrace =
            path.compare(i, 5, "TRACE") == 0 && isDigit(path[i + 5]) && path[i + 6] == '*';
    }
    if (markedTrace && sum > 0)
        --sum;
    return saturateInt16(sum);
}

}  // namespace bremora
