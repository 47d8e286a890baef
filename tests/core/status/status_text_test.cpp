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
        // Latin-1 from the air: JSON text is UTF-8, so bytes above 127 are written as code points.
        {"Z\xe9"
         "\x7f"
         "\xff",
         "\"Z\\u00e9\\u007f\\u00ff\"", "Z\xe9\x7f\xff"},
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

TEST(StatusTextTest, NumbersIgnoreTheProcessLocale) {
    const char* previous = std::setlocale(LC_ALL, "de_DE.UTF-8");
    std::string out;
    appendNumber(out, 0.25);
    out += ' ';
    appendNumber(out, 1234.5);
    out += ' ';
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
