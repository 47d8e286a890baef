/*
 * Checks the fixed-width position text in this order: the length, digits everywhere except the
 * point two places after the degrees, the hemisphere letter, then the ranges.
 */
#include "core/config/position_form.h"

#include "core/util/text.h"

namespace bremora {

namespace {

// Only called on text that has already been checked to be all digits.
int number(std::string_view digits) {
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

bool isPositionForm(std::string_view text, std::size_t degreeDigits, int maxDegrees,
                    std::string_view hemispheres) {
    // Latitude is 8 characters ("5241.00N") and longitude 9 ("00230.00W").
    if (text.size() != degreeDigits + 6)
        return false;
    for (std::size_t i = 0; i < text.size() - 1; ++i) {
        if (i == degreeDigits + 2 ? text[i] != '.' : !isDigit(text[i]))
            return false;
    }
    if (hemispheres.find(text.back()) == std::string_view::npos)
        return false;
    const int degrees = number(text.substr(0, degreeDigits));
    const int minutes = number(text.substr(degreeDigits, 2));
    const int hundredths = number(text.substr(degreeDigits + 3, 2));
    if (minutes >= 60 || degrees > maxDegrees)
        return false;
    // The top degree value is only allowed with zero minutes: "9000.00N" passes, "9000.01N" does
    // not.
    return degrees < maxDegrees || (minutes == 0 && hundredths == 0);
}

}  // namespace

bool isLatitudePositionForm(std::string_view text) {
    return isPositionForm(text, 2, 90, "NS");
}

bool isLongitudePositionForm(std::string_view text) {
    return isPositionForm(text, 3, 180, "EW");
}

}  // namespace bremora
