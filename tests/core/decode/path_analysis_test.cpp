#include "core/decode/path_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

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

// The cut by its definition: the text up to the last mark of starWIDE, marks removed,
// every entry marked once.
std::string cutAtLastMark(std::string_view path) {
    const std::string marked = starWIDE(path);
    const auto last = marked.rfind('*');
    if (last == std::string::npos)
        return {};
    std::string out;
    for (char c : marked.substr(0, last + 1)) {
        if (c == ',')
            out += '*';
        if (c != '*')
            out += c;
    }
    return out + '*';
}

TEST(NormalisePathInto, AgreesWithTheMarksOfStarWideOnGeneratedPaths) {
    // Pieces that make the marking passes meet, overlap and miss each other.
    const std::vector<std::string> pieces{"WIDE",  "WIDE1",    "WIDE2-",   "WIDE1-1",  "1", "0",
                                          "5",     "6",        "-",        "*",        ",", " ",
                                          "N0DIG", "TRACE7-7", "WIDE12-1", "WIDE2-10", "X"};
    std::mt19937 random(14);
    std::string out;
    for (int round = 0; round < 20000; ++round) {
        std::string path;
        const int count = static_cast<int>(random() % 7);
        for (int i = 0; i < count; ++i)
            path += pieces[random() % pieces.size()];
        normalisePathInto(path, out);
        ASSERT_EQ(out, cutAtLastMark(path)) << '"' << path << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(TwoDigitHops, NormalisePath,
                         ::testing::Values(PathCase{"N0DIG*,WIDE1-10", "N0DIG*,WIDE1-10*"},
                                           PathCase{"N0DIG*,WIDE12-3,WIDE1",
                                                    "N0DIG*,WIDE12-3*,WIDE1*"}));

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
