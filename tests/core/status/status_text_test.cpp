/*
 * Tests the text helpers for status output. appendJsonString and appendLabelValue escape strings
 * received from the air. appendMillionths writes reals rounded to six decimals with trailing zeros
 * dropped. appendNumber writes numbers the same way whatever the C locale.
 */
#include "core/status/status_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>

namespace bremora {
namespace {

struct EscapeCase {
    std::string text;
    std::string json;
    std::string label;
};

TEST(StatusTextTest, TextsFromTheAirAreEscapedForJsonAndLabels) {
    const EscapeCase cases[] = {
        {"G4ABC-9", "\"G4ABC-9\"", "G4ABC-9"},
        {"<script>alert(1)</script>", "\"\\u003cscript\\u003ealert(1)\\u003c/script\\u003e\"",
         "<script>alert(1)</script>"},
        {"a\"b\\c", "\"a\\\"b\\\\c\"", "a\\\"b\\\\c"},
        {"line\nfeed\r\t", "\"line\\u000afeed\\u000d\\u0009\"", "line\\nfeed\r\t"},
        {std::string("nul\0x", 5), "\"nul\\u0000x\"", std::string("nul\0x", 5)},
        // Latin-1 from the air: JSON and the metrics are UTF-8, so bytes above 127 are written
        // as their code points.
        {"Z\xe9"
         "\x7f"
         "\xff",
         "\"Z\\u00e9\\u007f\\u00ff\"", "Z\xc3\xa9\x7f\xc3\xbf"},
        {"a&b", "\"a\\u0026b\"", "a&b"},
    };
    for (const EscapeCase& c : cases) {
        std::string json;
        appendJsonString(json, c.text);
        EXPECT_EQ(json, c.json) << c.text;
        std::string label;
        appendLabelValue(label, c.text);
        EXPECT_EQ(label, c.label) << c.text;
    }
}

TEST(StatusTextTest, RealFiguresAreWrittenToTheMillionthInTheShortestText) {
    struct Case {
        double value;
        const char* text;
    };
    // 1e-7 rounds to "0", and -1e-7 gives "0", not "-0". 0.0000015 rounds up to 0.000002.
    const Case cases[] = {
        {3.4025000000000003, "3.4025"},  // a sum of airtimes
        {0.034025000000000003, "0.034025"},
        {0.8333333587646484, "0.833333"},  // a float reliability over 100
        {0.25, "0.25"},
        {1e-7, "0"},
        {-1e-7, "0"},
        {0.0000015, "0.000002"},
        {1234567.8912345, "1234567.891235"},
        {42.0, "42"},
    };
    for (const Case& c : cases) {
        std::string out;
        appendMillionths(out, c.value);
        EXPECT_EQ(out, c.text) << c.value;
    }
}

TEST(StatusTextTest, NumbersIgnoreTheProcessLocale) {
    // setlocale returns null when the locale is unavailable. Then nothing changed, and the test
    // checks only the C locale.
    const char* previous = std::setlocale(LC_ALL, "de_DE.UTF-8");
    std::string out;
    appendNumber(out, 0.25);
    out += ' ';
    appendNumber(out, 1234.5);
    out += ' ';
    // The largest 64-bit unsigned value must be written whole.
    appendNumber(out, std::uint64_t{18446744073709551615u});
    out += ' ';
    appendNumber(out, -1);
    out += ' ';
    appendNumber(out, 0.0);
    if (previous != nullptr)
        std::setlocale(LC_ALL, "C");
    EXPECT_EQ(out, "0.25 1234.5 18446744073709551615 -1 0");
}

}  // namespace
}  // namespace bremora
