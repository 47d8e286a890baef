/*
 * Checks that htmlText turns the five HTML-special characters into entities and leaves a callsign
 * unchanged.
 */
#include "core/util/html_text.h"

#include <gtest/gtest.h>

namespace bremora {
namespace {

TEST(HtmlText, EscapesWhatHtmlWouldRead) {
    EXPECT_EQ(htmlText("a&b<c>\"d'"), "a&amp;b&lt;c&gt;&quot;d&#39;");
    EXPECT_EQ(htmlText("G4ABC-7"), "G4ABC-7");
}

}  // namespace
}  // namespace bremora
