#pragma once
// Single-byte text helpers. Every search and comparison is exact and case-sensitive;
// "blanks" are space characters only, as the on-air and file formats use them.
#include <string>
#include <string_view>

namespace bremora {

std::string trimBlanks(std::string_view text);
// The same, without copying: a view into `text`.
std::string_view trimBlanksView(std::string_view text);
std::string trimLeadingBlanks(std::string_view text);
bool contains(std::string_view text, std::string_view part);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string toUpperAscii(std::string_view text);
// Pads with blanks up to `width`; longer texts are returned unchanged.
std::string padRight(std::string_view text, std::size_t width);
bool isDigit(char c);
bool isUpperLetter(char c);
// 0..15 for a hexadecimal digit of either case, -1 for any other character.
int hexDigitValue(char c);

}  // namespace bremora
