#include "core/util/contrast.h"

#include <gtest/gtest.h>

namespace bremora {
namespace {

constexpr Rgb kDarkThemeWindow{49, 54, 59};  // Breeze Dark's window colour
constexpr Rgb kLightThemeWindow{239, 239, 239};

TEST(Contrast, RatiosAsTheGuidelinesGiveThem) {
    EXPECT_NEAR(contrastRatio(colours::black, colours::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(colours::grey, colours::grey), 1.0, 1e-9);
    EXPECT_NEAR(contrastRatio(colours::darkOrange, colours::grey), 4.35, 0.01);
}

TEST(Contrast, DesignedColoursStayWhereTheyCanBeRead) {
    // The captions' dark orange on the light grey it was drawn for, and on a light theme.
    EXPECT_EQ(readableOn(colours::darkOrange, colours::grey), colours::darkOrange);
    EXPECT_EQ(readableOn(colours::darkOrange, kLightThemeWindow), colours::darkOrange);
}

TEST(Contrast, OnADarkThemeTheNearestReadableColourIsChosen) {
    const Rgb moved = readableOn(colours::darkOrange, kDarkThemeWindow);
    EXPECT_GE(contrastRatio(moved, kDarkThemeWindow), 3.0);
    // Still an orange: lighter, with red above green above blue.
    EXPECT_GT(moved.r, moved.g);
    EXPECT_GT(moved.g, moved.b);
    // The nearest, not white: barely above the needed contrast.
    EXPECT_LT(contrastRatio(moved, kDarkThemeWindow), 3.2);
}

TEST(Contrast, MarksOnSwatchesTakeBlackOrWhite) {
    struct Case {
        Rgb swatch;
        Rgb mark;
    };
    const Case cases[] = {{colours::black, colours::white},  {colours::blue, colours::white},
                          {colours::yellow, colours::black}, {colours::green, colours::black},
                          {colours::grey, colours::black},   {Rgb{128, 0, 0}, colours::white}};
    for (const auto& c : cases) {
        EXPECT_EQ(contrastingText(c.swatch), c.mark);
        EXPECT_GE(contrastRatio(c.mark, c.swatch), 4.5);
    }
}

}  // namespace
}  // namespace bremora
