#pragma once
// Single-byte text helpers. Every search and comparison is exact and case-sensitive;
// "blanks" are space characters only, as the on-air and file formats use them.
#include <string>
#include <string_view>

namespace bremora {

std::string trimBlanks(std::string_view text);
// The same, without copying: a view into `text`. Inline, as every heard packet is
// trimmed more than once; plain walks, as a text has a blank or two at either end, if any.
inline std::string_view trimBlanksView(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ')
        ++first;
    std::size_t end = text.size();
    while (end > first && text[end - 1] == ' ')
        --end;
    return std::string_view(text.data() + first, end - first);
}
std::string trimLeadingBlanks(std::string_view text);
// Where `c` stands last in `text` (npos: nowhere); eight characters a step from the end,
// after a look at the last one, where a digipeater's mark often stands. lastOfSearched
// is the search alone.
std::size_t lastOfSearched(std::string_view text, char c);
inline std::size_t lastOf(std::string_view text, char c) {
    if (!text.empty() && text.back() == c)
        return text.size() - 1;
    return lastOfSearched(text, c);
}
bool contains(std::string_view text, std::string_view part);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string toUpperAscii(std::string_view text);
// Pads with blanks up to `width`; longer texts are returned unchanged.
std::string padRight(std::string_view text, std::size_t width);
bool isDigit(char c);
bool isUpperLetter(char c);
// 0..15 for a hexadecimal digit of either case, -1 for any other character.
int hexDigitValue(char c);

// What a typed character beyond Latin-1 becomes when a window's text is made single-byte
// (ASCII SUB, "substitute"): the rules that take the text refuse it, where a "?" would be
// saved silently in its place.
inline constexpr char kNotLatin1 = '\x1A';
bool holdsNotLatin1(std::string_view text);
// How the windows refuse such a text, after the name of the field.
inline constexpr std::string_view kOnlyLatin1 =
    "must use only Latin-1 (Western European) characters";

}  // namespace bremora
