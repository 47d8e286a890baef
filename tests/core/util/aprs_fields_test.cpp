/*
 * Tests buildViaList and viaEntriesFit. buildViaList turns a comma-separated via path into a count
 * byte followed by each entry padded with NUL bytes to ten. viaEntriesFit checks that no entry is
 * longer than ten characters.
 */
#include "core/util/aprs_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace bremora {
namespace {

using namespace std::string_literals;

struct ViaCase {
    std::string path;
    std::string expected;
};

TEST(AprsFieldsTest, ViaListCountsAndPadsEachEntry) {
    // A ten-character entry takes no padding. An empty entry, including one after a trailing
    // comma, still counts and fills ten NUL bytes.
    const ViaCase cases[] = {
        {"RELAY,WIDE", "\x02RELAY\0\0\0\0\0WIDE\0\0\0\0\0\0"s},
        {"WIDE2-2", "\x01WIDE2-2\0\0\0"s},
        {"WIDE1-1,WIDE2-1", "\x02WIDE1-1\0\0\0WIDE2-1\0\0\0"s},
        {"ABCDEFGHIJ",
         "\x01"
         "ABCDEFGHIJ"s},
        // Empty entries are counted and take a whole field of NUL bytes.
        {"RELAY,,WIDE", "\x03RELAY\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0WIDE\0\0\0\0\0\0"s},
        {"RELAY,", "\x02RELAY\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(buildViaList(c.path), c.expected) << c.path;
    }
    // 1 count byte plus two ten-byte fields gives 21.
    EXPECT_EQ(buildViaList("RELAY,WIDE").size(), 21u);
}

TEST(AprsFieldsTest, ViaEntriesFitUpToTenCharacters) {
    EXPECT_TRUE(viaEntriesFit("RELAY,WIDE"));
    EXPECT_TRUE(viaEntriesFit("ABCDEFGHIJ,WIDE"));
    EXPECT_TRUE(viaEntriesFit(""));
    // Eleven characters fail, whichever entry holds them.
    EXPECT_FALSE(viaEntriesFit("ABCDEFGHIJK"));
    EXPECT_FALSE(viaEntriesFit("RELAY,ABCDEFGHIJK"));
}

}  // namespace
}  // namespace bremora
