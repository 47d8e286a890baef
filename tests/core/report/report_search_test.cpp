#include "core/report/report_search.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace bremora {
namespace {

const std::vector<std::string> kLines = {"Bremora Report",   "------", "--10:00 N0CALL-1",
                                         "--10:01 N0CALL-2", "",       "End Of Report"};

struct SearchCase {
    int selected;
    const char* text;
    std::optional<int> found;
};
void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << '"' << c.text << "\" after line " << c.selected;
}
class ReportSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(ReportSearchTest, FindsTheNextLineHoldingTheText) {
    EXPECT_EQ(findNextReportLine(kLines, GetParam().selected, GetParam().text), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, ReportSearchTest,
    ::testing::Values(SearchCase{1, "End", 5},                // the window's first search
                      SearchCase{1, "  N0CALL ", 2},          // surrounding blanks are dropped
                      SearchCase{2, "N0CALL", 3},             // starts after the selected line
                      SearchCase{3, "N0CALL", std::nullopt},  // no wrap within one search
                      SearchCase{5, "N0CALL", 2},             // from the last line, starts over
                      SearchCase{-1, "Bremora", 0},           // nothing selected
                      SearchCase{1, "n0call", std::nullopt},  // case-sensitive
                      SearchCase{3, "", 4}));                 // empty text matches the next line

TEST(ReportSearch, AnEmptyListFindsNothing) {
    EXPECT_EQ(findNextReportLine({}, -1, "End"), std::nullopt);
}

}  // namespace
}  // namespace bremora
