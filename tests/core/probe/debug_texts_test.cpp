/*
 * Checks the strings the probe debug panel shows. The five counters appear in their struct order,
 * with times as "YYYY-MM-DD hh:mm:ss". Reliability is a plain decimal, and monitor text has its
 * carriage returns turned into line feeds.
 */
#include "core/probe/debug_texts.h"

#include <gtest/gtest.h>

namespace bremora {
namespace {

TEST(DebugTexts, CountersInFieldOrder) {
    const ProbeDebugCounters counters{
        3, {2026, 12, 13, 10, 35, 7}, 2, 200.0f / 3, {2026, 12, 13, 10, 0, 0}};
    // The float 200/3 prints as "66.66666", which is seven significant digits.
    EXPECT_EQ(debugCounterTexts(counters),
              (std::array<std::string, 5>{"3", "2026-12-13 10:35:07", "2", "66.66666",
                                          "2026-12-13 10:00:00"}));
}

TEST(DebugTexts, ReliabilityIsPlainDecimalOfUpToSevenDigits) {
    EXPECT_EQ(reliabilityText(100), "100");
    EXPECT_EQ(reliabilityText(87.5f), "87.5");
    EXPECT_EQ(reliabilityText(0.5f), "0.5");
}

TEST(DebugTexts, CarriageReturnsBecomeLineBreaks) {
    EXPECT_EQ(debugFieldText(" 1:Fm N0PRB To APRS <UI>\r=5241.00N/PHG5030/"),
              " 1:Fm N0PRB To APRS <UI>\n=5241.00N/PHG5030/");
    // A "\r\n" pair collapses to a single "\n", so existing line feeds are not doubled.
    EXPECT_EQ(debugFieldText("a\r\nb\r"), "a\nb\n");
}

}  // namespace
}  // namespace bremora
