/*
 * Checks splitSettingsItems, which cuts settings text into items at commas and at CR, LF or CR LF,
 * skips leading spaces but not tabs, and keeps every other byte, an embedded NUL included.
 */
#include "core/config/settings_items.h"

#include <gtest/gtest.h>

namespace bremora {
namespace {

struct ItemsCase {
    const char* text;
    std::vector<std::string> items;
};

TEST(SettingsItems, CutsAtCommasAndEveryKindOfLineEnd) {
    // Empty text gives no items, yet a lone CR LF gives one empty item, and "A,\r\n" keeps the
    // empty item after its comma.
    const ItemsCase cases[] = {
        {"", {}},
        {"CALLSIGN=A", {"CALLSIGN=A"}},
        {"CALLSIGN=A\r\n", {"CALLSIGN=A"}},
        {"\r\n", {""}},
        {"A\r\n\r\nB", {"A", "", "B"}},
        {"A\rB\nC\r\nD", {"A", "B", "C", "D"}},
        {"A\r\r\nB", {"A", "", "B"}},
        {"MAPS_DIR=C:\\maps,old\r\n", {"MAPS_DIR=C:\\maps", "old"}},
        {"A,\r\n", {"A", ""}},
        {",", {"", ""}},
        {"A,,B", {"A", "", "B"}},
    };
    for (const ItemsCase& c : cases) {
        EXPECT_EQ(splitSettingsItems(c.text), c.items) << c.text;
    }
}

TEST(SettingsItems, SkipsLeadingBlanksOnlyAndKeepsOtherBytes) {
    const ItemsCase cases[] = {
        {"   COMMS=AGW", {"COMMS=AGW"}},
        {"FTP_HOST=a,  FTP_USERNAME=bob", {"FTP_HOST=a", "FTP_USERNAME=bob"}},
        {"UNPROTO=WIDE  \r\n", {"UNPROTO=WIDE  "}},
        {"\tCOMMS=AGW", {"\tCOMMS=AGW"}},
        {"  \r\n", {""}},
    };
    for (const ItemsCase& c : cases) {
        EXPECT_EQ(splitSettingsItems(c.text), c.items) << c.text;
    }
    // The length argument keeps the NUL in the string; built from the literal alone it would end
    // after A.
    const std::string withNul("A\0B\r\nC", 6);
    EXPECT_EQ(splitSettingsItems(withNul), (std::vector<std::string>{std::string("A\0B", 3), "C"}));
}

}  // namespace
}  // namespace bremora
