#include "core/decode/path_analysis.h"

#include <gtest/gtest.h>

#include <string>

namespace bremora {
namespace {

struct PathCase {
    std::string input;
    std::string expected;
};

class StarWide : public ::testing::TestWithParam<PathCase> {};

TEST_P(StarWide, MarksUsedWideEntries) {
    EXPECT_EQ(starWIDE(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(PathAnalysis, StarWide,
                         ::testing::Values(PathCase{"N0DIG-2*,WIDE2-1", "N0DIG-2*,WIDE2-1*"},
                                           PathCase{"WIDE1-1*,WIDE2-2", "WIDE1-1*,WIDE2-2"},
                                           PathCase{"WIDE2,WIDE3-3", "WIDE2*,WIDE3-3"},
                                           PathCase{"WIDE2-1*", "WIDE2-1**"},
                                           PathCase{"RELAY*,WIDE", "RELAY*,WIDE"},
                                           PathCase{"WIDE2", "WIDE2*"},
                                           PathCase{"WIDE12-3,TRACE7-7", "WIDE12-3*,TRACE7-7"},
                                           PathCase{"", ""}));

class NormalisePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(NormalisePath, MarksEveryEntryUpToTheLastUsed) {
    EXPECT_EQ(normalisePath(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    PathAnalysis, NormalisePath,
    ::testing::Values(PathCase{"N0DIG-2*,WIDE2-1", "N0DIG-2*,WIDE2-1*"},
                      PathCase{"WIDE1-1*,WIDE2-2", "WIDE1-1*"},
                      PathCase{"N0DIG*,N1DIG,WIDE2-2", "N0DIG*"},
                      // Engines that mark all used digipeaters or only the last agree.
                      PathCase{"N0DIG-2*,N1DIG-3*,WIDE2-1", "N0DIG-2*,N1DIG-3*,WIDE2-1*"},
                      PathCase{"N0DIG-2,N1DIG-3*,WIDE2-1", "N0DIG-2*,N1DIG-3*,WIDE2-1*"},
                      PathCase{"N0DIG-2*,WIDE2-1*", "N0DIG-2*,WIDE2-1*"},
                      // Without any mark there is nothing to keep.
                      PathCase{"N0DIG,WIDE2-2", ""}, PathCase{"", ""}));

struct HopCase {
    std::string path;
    std::int16_t hops;
};

class CountHops : public ::testing::TestWithParam<HopCase> {};

TEST_P(CountHops, AddsUsedWideHopsAndMarks) {
    EXPECT_EQ(countHops(GetParam().path), GetParam().hops) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    PathAnalysis, CountHops,
    ::testing::Values(HopCase{"N0DIG-2*,WIDE2-1*", 3}, HopCase{"N0DIG-2*,WIDE2-1", 2},
                      HopCase{"WIDE1-1,WIDE2-1", 1}, HopCase{"WIDE3-1", 2}, HopCase{"WIDE2*", 3},
                      HopCase{"WIDE7-7", 0}, HopCase{"RELAY*,TRACE7*", 1}, HopCase{"TRACE7-7*", 1},
                      HopCase{"", 0}, HopCase{"TRACE7*", 0}, HopCase{"WIDE2", 2}));

TEST(PathAnalysis, CountHopsSaturatesOnAbsurdPaths) {
    EXPECT_EQ(countHops(std::string(40000, '*')), 32767);
}

}  // namespace
}  // namespace bremora
