#include "core/links/agw_frame.h"

#include <gtest/gtest.h>

#include <string>

namespace bremora {
namespace {

using namespace std::string_literals;

TEST(AgwFrameBuild, ConnectionRequestsAreBareHeaders) {
    for (char kind : {'R', 'G', 'm'}) {
        const AgwFrameBuild frame = buildAgwFrame("", "", "", kind, 0, "");
        ASSERT_TRUE(frame.error.empty());
        std::string expected(36, '\0');
        expected[4] = kind;
        EXPECT_EQ(frame.bytes, expected) << kind;
    }
}

TEST(AgwFrameBuild, UnprotoFrameLayout) {
    const std::string info(20, 'x');
    const AgwFrameBuild frame =
        buildAgwFrame("N0CALL-1", "APRS", info, 'M', 0, "\x01IGNORED\0\0\0"s);
    ASSERT_TRUE(frame.error.empty());
    const std::string expected = "\0\0\0\0M\0\0\0"s + "N0CALL-1\0\0"s + "APRS\0\0\0\0\0\0"s +
                                 "\x14\0\0\0"s + "\0\0\0\0"s + info;
    EXPECT_EQ(frame.bytes, expected);
    EXPECT_EQ(frame.bytes.size(), 56u);
}

TEST(AgwFrameBuild, ViaListPrecedesDataAndIsCounted) {
    const std::string via = "\x02RELAY\0\0\0\0\0WIDE\0\0\0\0\0\0"s;
    const std::string info = "!5241.00N/00230.00W-Test";
    const AgwFrameBuild frame = buildAgwFrame("N0CALL-1", "APRS", info, 'V', 1, via);
    ASSERT_TRUE(frame.error.empty());
    EXPECT_EQ(frame.bytes[0], '\x01');
    EXPECT_EQ(frame.bytes[4], 'V');
    EXPECT_EQ(static_cast<unsigned char>(frame.bytes[28]), 21 + info.size());
    EXPECT_EQ(frame.bytes.substr(36), via + info);
}

TEST(AgwFrameBuild, DataLengthIsFullLittleEndian32Bit) {
    struct Case {
        std::size_t length;
        std::string field;
    };
    const Case cases[] = {
        {255, "\xFF\0\0\0"s},
        {300, "\x2C\x01\0\0"s},
        {70000, "\x70\x11\x01\0"s},
    };
    for (const Case& c : cases) {
        const AgwFrameBuild frame =
            buildAgwFrame("N0CALL", "APRS", std::string(c.length, 'a'), 'M', 0, "");
        ASSERT_TRUE(frame.error.empty());
        EXPECT_EQ(frame.bytes.substr(28, 4), c.field) << c.length;
        EXPECT_EQ(frame.bytes.size(), 36 + c.length);
    }
}

TEST(AgwFrameBuild, TenCharacterCallsignFillsItsField) {
    const AgwFrameBuild frame = buildAgwFrame("N0CALL-15A", "APRS12345X", "", 'M', 0, "");
    ASSERT_TRUE(frame.error.empty());
    EXPECT_EQ(frame.bytes.substr(8, 20), "N0CALL-15AAPRS12345X");
}

TEST(AgwFrameBuild, RefusesWhatDoesNotFitTheHeader) {
    struct Case {
        std::string from, to;
        std::int16_t port;
        std::string error;
    };
    const Case cases[] = {
        {"N0CALL-15AB", "APRS", 0, "Callsign too long for AGW frame: N0CALL-15AB"},
        {"N0CALL", "APRSXXXXXXX", 0, "Callsign too long for AGW frame: APRSXXXXXXX"},
        {"N0CALL", "APRS", 256, "Port out of range for AGW frame: 256"},
        {"N0CALL", "APRS", -1, "Port out of range for AGW frame: -1"},
    };
    for (const Case& c : cases) {
        const AgwFrameBuild frame = buildAgwFrame(c.from, c.to, "data", 'M', c.port, "");
        EXPECT_EQ(frame.error, c.error);
        EXPECT_TRUE(frame.bytes.empty());
    }
    EXPECT_TRUE(buildAgwFrame("N0CALL", "APRS", "", 'M', 255, "").error.empty());
}

}  // namespace
}  // namespace bremora
