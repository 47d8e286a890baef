/*
 * A latitude is four degree-and-minute digits, a point, two digits and an upper-case N or S, up to
 * exactly 90 degrees. A longitude has five such digits and E or W, up to 180 degrees. Minutes of
 * 60 or more are refused in both.
 */
#include "core/config/position_form.h"

#include <gtest/gtest.h>

namespace bremora {
namespace {

TEST(PositionForm, LatitudesInDegreesAndMinutes) {
    for (const char* good : {"5241.00N", "0000.00S", "9000.00N", "8959.99S"})
        EXPECT_TRUE(isLatitudePositionForm(good)) << good;
    for (const char* bad :
         {"", "5241.00", "5241.00n", "5241.00E", "524.100N", "5241.0N", "5241.000N", "52 1.00N",
          "5260.00N", "9000.01N", "9100.00N", "52.41.00N", "+241.00N"}) {
        EXPECT_FALSE(isLatitudePositionForm(bad)) << bad;
    }
}

TEST(PositionForm, LongitudesInDegreesAndMinutes) {
    for (const char* good : {"00230.00W", "00000.00E", "18000.00W", "17959.99E"})
        EXPECT_TRUE(isLongitudePositionForm(good)) << good;
    for (const char* bad : {"0230.00W", "00230.00N", "18000.01E", "18100.00W", "00260.00W",
                            "002.30.00W", "00230,00W"}) {
        EXPECT_FALSE(isLongitudePositionForm(bad)) << bad;
    }
}

}  // namespace
}  // namespace bremora
