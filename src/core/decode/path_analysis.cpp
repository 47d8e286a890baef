#include "core/decode/path_analysis.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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

// The characters the normalised path drops or marks: looked up, so that the others are
// copied straight.
constexpr std::array<bool, 256> kMarkingCharacters = [] {
    std::array<bool, 256> marking{};
    marking['*'] = marking[','] = marking[' '] = true;
    return marking;
}();

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

// A high bit in each byte of `word` that is zero, exact up to the first such byte.
std::uint64_t zeroBytes(std::uint64_t word) {
    return (word - kEveryByte) & ~word & (kEveryByte << 7);
}

// How many of the eight characters at `text` come before the first marking one.
std::size_t plainBefore(const char* text) {
    std::uint64_t word;
    std::memcpy(&word, text, sizeof word);
    const std::uint64_t marks = zeroBytes(word ^ ('*' * kEveryByte)) |
                                zeroBytes(word ^ (',' * kEveryByte)) |
                                zeroBytes(word ^ (' ' * kEveryByte));
    if (marks == 0)
        return 8;
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    else
        return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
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
    std::string out;
    normalisePathInto(path, out);
    return out;
}

// starWIDE's marks, found without building the marked text: every "*" it would hold
// stands before some character of the path, so the cut after the last one and the
// characters it drops are read off the path itself.
void normalisePathInto(std::string_view path, std::string& out) {
    out.clear();
    // The path as starWIDE sees it, with a blank appended.
    const auto at = [path](std::size_t i) -> char {
        if (i < path.size())
            return path[i];
        return i == path.size() ? ' ' : '\0';
    };
    const auto isSmallTens = [](char c) { return c >= '0' && c <= '5'; };
    // Marks stand before the character at their index; the cut keeps what precedes the last.
    std::size_t cut = 0;
    bool marked = false;
    const auto markBefore = [&cut, &marked](std::size_t index) {
        cut = marked ? std::max(cut, index) : index;
        marked = true;
    };
    if (const auto last = lastOf(path, '*'); last != std::string_view::npos)
        markBefore(last);

    for (auto i = path.find("WIDE"); i != std::string_view::npos; i = path.find("WIDE", i + 1)) {
        const std::size_t d = i + 4;
        // WIDEn-N, n and N from 0 to 15. The one-digit N passes run before the two-digit
        // ones, so a two-digit N starting with 1 is marked after its first digit unless n is 1.
        std::size_t hopsAt = std::string_view::npos;
        int n = 0;
        if (isDigit(at(d)) && at(d + 1) == '-') {
            n = at(d) - '0';
            hopsAt = d + 2;
        } else if (at(d) == '1' && isSmallTens(at(d + 1)) && at(d + 2) == '-') {
            n = 10 + (at(d + 1) - '0');
            hopsAt = d + 3;
        }
        if (hopsAt != std::string_view::npos) {
            if (isDigit(at(hopsAt))) {
                const int hops = at(hopsAt) - '0';
                if (hops != n) {
                    markBefore(hopsAt + 1);
                } else if (hops == 1 && isSmallTens(at(hopsAt + 1))) {
                    markBefore(hopsAt + 2);
                }
            }
            continue;
        }
        // Bare WIDEn before a comma (marked) or a blank (which becomes the mark).
        std::size_t end = std::string_view::npos;
        if (isDigit(at(d))) {
            end = d + 1;
            if (at(d) == '1' && isSmallTens(at(d + 1)))
                end = d + 2;
        }
        if (end != std::string_view::npos && (at(end) == ',' || at(end) == ' '))
            markBefore(end);
    }
    if (!marked)
        return;

    // A blank that starWIDE turned into a mark goes with the marks.
    const auto isMarkBlank = [path, &isSmallTens](std::size_t p) {
        const auto wideAt = [path](std::size_t w) { return path.compare(w, 4, "WIDE") == 0; };
        if (p >= 5 && isDigit(path[p - 1]) && wideAt(p - 5))
            return true;
        return p >= 6 && path[p - 2] == '1' && isSmallTens(path[p - 1]) && wideAt(p - 6);
    };
    const std::size_t kept = std::min(cut, path.size());
    std::size_t first = 0;
    while (first < kept && path[first] == ' ')
        ++first;
    // Every kept character, a mark before each comma and one at the end: written on the
    // stack and copied once, where the path is no longer than a header holds. Plain
    // characters go eight at a time up to the next marking one, so the text has room for
    // eight bytes past its end.
    constexpr std::size_t kSlack = 8;
    const auto writeKept = [&](char* text) {
        // Held in locals: every character written could otherwise be any of them.
        const char* const from = path.data();
        const std::size_t stop = kept;
        char* end = text;
        for (std::size_t p = first; p < stop;) {
            if (stop - p >= 8) {
                const std::size_t plain = plainBefore(from + p);
                std::memcpy(end, from + p, 8);
                end += plain;
                p += plain;
                if (plain == 8)
                    continue;
            }
            const char c = from[p];
            ++p;
            if (!kMarkingCharacters[static_cast<unsigned char>(c)]) {
                *end++ = c;
                continue;
            }
            // The position of the character, as isMarkBlank reads it.
            const std::size_t at = p - 1;
            if (c == '*' || (c == ' ' && isMarkBlank(at)))
                continue;
            if (c == ',')
                *end++ = '*';
            *end++ = c;
        }
        *end++ = '*';
        return end;
    };
    char onStack[512];
    const std::size_t longest = 2 * (kept - first) + 1;
    if (longest + kSlack <= sizeof onStack) {
        // out is empty here: appended, a plain copy into the room it already has.
        const char* const end = writeKept(onStack);
        out.append(onStack, static_cast<std::size_t>(end - onStack));
    } else {
        out.resize(longest + kSlack);
        out.resize(static_cast<std::size_t>(writeKept(out.data()) - out.data()));
    }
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
