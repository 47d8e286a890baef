// The path advice table, rule by rule, and what the via list says.
#include "core/channel/path_advice.h"

#include <gtest/gtest.h>

#include "core/channel/via_path.h"
#include "core/decode/path_analysis.h"
#include "support/case_names.h"

namespace bremora {
namespace {

// habits are given as the path, the beacon interval in seconds (-1 when unknown), whether a
// position was sent and whether the station moved, as the case names read; advice is empty when no
// rule applies.
struct AdviceCase {
    const char* name;
    StationHabits habits;
    const char* advice;
};

// Hops are summed over the via entries: WIDE2-2,WIDE2-2 gives 2+2 = 4 and RELAY,WIDE3-3,WIDE2-2
// gives 3+2 = 5, RELAY adding none; the interval rule fires only below 60 s, with a position sent,
// not moving and the interval known; several reasons are joined by "; " in the order hops,
// interval, alias.
const AdviceCase kAdvice[] = {
    {"ModernPathNoAdvice", {"WIDE1-1,WIDE2-1", 600, true, false}, ""},
    {"ThreeHopsIsTheLimit", {"WIDE1-1,WIDE2-2", 600, true, false}, ""},
    {"FourHopsTooMany",
     {"WIDE2-2,WIDE2-2", 600, true, false},
     "path asks for 4 hops, 3 at most advised"},
    {"BareWideCountsItsN", {"WIDE4", 600, true, false}, "path asks for 4 hops, 3 at most advised"},
    {"WIDE7-7", {"WIDE7-7", 600, true, false}, "path asks for 7 hops, 3 at most advised"},
    {"StandingUnder60Seconds",
     {"WIDE1-1", 59, true, false},
     "beacons every 59 s without moving, 60 s or more advised"},
    {"StandingAt60Seconds", {"WIDE1-1", 60, true, false}, ""},
    {"MovingOften", {"WIDE1-1", 10, true, true}, ""},
    {"NoPositionNoIntervalAdvice", {"WIDE1-1", 10, false, false}, ""},
    {"IntervalUnknown", {"WIDE1-1", -1, true, false}, ""},
    {"Relay", {"RELAY,WIDE2-2", 600, true, false}, "obsolete alias RELAY, use WIDEn-N"},
    {"BareWide", {"WIDE,WIDE2-1", 600, true, false}, "obsolete alias WIDE, use WIDEn-N"},
    {"Trace", {"TRACE3-3", 600, true, false}, "obsolete alias TRACE3-3, use WIDEn-N"},
    {"EveryRuleInTableOrder",
     {"RELAY,WIDE3-3,WIDE2-2", 20, true, false},
     "path asks for 5 hops, 3 at most advised; beacons every 20 s without moving, 60 s or "
     "more advised; obsolete alias RELAY, use WIDEn-N"},
};

class AdviceTable : public ::testing::TestWithParam<AdviceCase> {};

TEST_P(AdviceTable, GivesItsReasons) {
    EXPECT_EQ(pathAdvice(GetParam().habits), GetParam().advice);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdviceTable, ::testing::ValuesIn(kAdvice), testing::CaseName());

// The reasons in pathAdvice follow this table's order; only the first two rules have a threshold
// checked here.
TEST(AdviceRules, TheTableNamesEachRuleWithItsThreshold) {
    const auto rules = adviceRules();
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[0].name, "hops");
    EXPECT_EQ(rules[0].threshold, 3);
    EXPECT_EQ(rules[1].name, "interval");
    EXPECT_EQ(rules[1].threshold, 60);
    EXPECT_EQ(rules[2].name, "alias");
}

// unrepeatedEntries keeps what follows the last starred entry, since a star marks every earlier
// entry used as well: "N0DIG-2,WIDE1*,WIDE2-1" gives "WIDE2-1" like the fully starred form, and a
// path used up gives "".
TEST(ViaPath, RepeatedEntriesAndThePathStillAskedFor) {
    EXPECT_FALSE(anyRepeated("WIDE1-1,WIDE2-2"));
    EXPECT_TRUE(anyRepeated("N0DIG-2*,WIDE2-1"));
    EXPECT_EQ(unrepeatedEntries("WIDE1-1,WIDE2-2"), "WIDE1-1,WIDE2-2");
    EXPECT_EQ(unrepeatedEntries("N0DIG-2*,WIDE1*,WIDE2-1"), "WIDE2-1");
    EXPECT_EQ(unrepeatedEntries("N0DIG-2,WIDE1*,WIDE2-1"), "WIDE2-1");
    EXPECT_EQ(unrepeatedEntries("N0DIG-2,N1DIG*"), "");
    EXPECT_EQ(unrepeatedEntries(""), "");
}

// The report type character is dropped, and for '@' the seven-character time as well; the plain
// form keeps 19 characters up to the symbol code, the compressed form 13, and the '`' form its
// first six; status text and reports too short to hold a position give "".
TEST(ViaPath, PositionTextOfEachReportForm) {
    EXPECT_EQ(positionText("!5241.00N/00230.00W-Bremora"), "5241.00N/00230.00W-");
    EXPECT_EQ(positionText("=5241.00N/00230.00W-"), "5241.00N/00230.00W-");
    EXPECT_EQ(positionText("@121530z5241.00N/00230.00W>moving"), "5241.00N/00230.00W>");
    EXPECT_EQ(positionText("!/5L!!<*e7>7P["), "/5L!!<*e7>7P[");
    EXPECT_EQ(positionText("`(_fn\"Oj/]"), "(_fn\"O");
    EXPECT_EQ(positionText(">status text"), "");
    EXPECT_EQ(positionText("!52"), "");
    EXPECT_EQ(positionText("@1215"), "");
    EXPECT_EQ(positionText(""), "");
}

}  // namespace
}  // namespace bremora
