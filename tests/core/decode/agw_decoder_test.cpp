/*
 * Checks decodeRXAGW and agwOnMonitoredPort against monitor texts shaped like an engine's: a port
 * field, "Fm", "To", an optional "Via" list, a bracketed frame summary ending in CR, then the
 * information field. decodeRXAGW yields an optional packet whose header, monitorText, source, path
 * and info are compared field by field. Texts without that shape must give no value.
 * agwOnMonitoredPort is checked on the port field alone, against a wanted port number.
 */
#include "core/decode/agw_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace bremora {
namespace {

using namespace std::string_literals;

// The header starts four characters in, after " 1:F", and runs through the first CR. The source
// keeps the blank before "To", and info drops the closing CR.
TEST(AgwDecoder, WorkedExample) {
    const std::string dataIn =
        " 1:Fm N0CALL-1 To APRS Via N0DIG-2*,WIDE2-1 <UI pid=F0 Len=32 >[12:34:56]\r"
        "!5241.00N/00230.00W-Test station\r";
    const auto packet = decodeRXAGW(dataIn);
    ASSERT_TRUE(packet.has_value());
    const std::string header =
        "m N0CALL-1 To APRS Via N0DIG-2*,WIDE2-1 <UI pid=F0 Len=32 >[12:34:56]\r";
    EXPECT_EQ(packet->header, header);
    // monitorText is the header with the information field, closing CR included, appended.
    EXPECT_EQ(packet->monitorText, header + "!5241.00N/00230.00W-Test station\r");
    EXPECT_EQ(packet->source, "N0CALL-1 ");
    EXPECT_EQ(packet->info, "!5241.00N/00230.00W-Test station");
    // As the engine shows it: the hop count reads the marks.
    EXPECT_EQ(packet->path, "N0DIG-2*,WIDE2-1");
}

// With a "}" field the source and info come from the enclosed packet, and the source has no
// trailing blank. The path stays the outer Via list rather than the enclosed
// "APRS,TCPIP,N0IGT-10*".
TEST(AgwDecoder, EnclosedPacketTakesTheEnclosedSource) {
    const std::string dataIn =
        " 1:Fm N0IGT-10 To APRS Via WIDE2-1 <UI pid=F0 Len=58 >[12:34:56]\r"
        "}N0CALL-9>APRS,TCPIP,N0IGT-10*:!5241.00N/00230.00W>Mobile\r";
    const auto packet = decodeRXAGW(dataIn);
    ASSERT_TRUE(packet.has_value());
    EXPECT_EQ(packet->source, "N0CALL-9");
    EXPECT_EQ(packet->info, "!5241.00N/00230.00W>Mobile");
    EXPECT_EQ(packet->path, "WIDE2-1");
}

// Monitor texts as the engines write them: a leading blank, channels from 1, the via
// part only when there are digipeaters, marks on all, the last or none of the used
// ones, and a NUL terminator after the last CR.
struct EngineCase {
    // The lambda at the instantiation uses this as the test name, so it must hold only letters,
    // digits and underscores.
    const char* name;
    // Each text is built with the "s" literal so its trailing NUL stays in the string.
    std::string dataIn;
    std::string source;
    std::string path;
    std::string info;
};

class AgwDecoderEngineText : public ::testing::TestWithParam<EngineCase> {};

// Whatever ends the text (CR, CR plus NUL, or NUL alone), the header must hold no NUL and must end
// in CR.
TEST_P(AgwDecoderEngineText, Decodes) {
    const EngineCase& c = GetParam();
    const auto packet = decodeRXAGW(c.dataIn);
    ASSERT_TRUE(packet.has_value());
    EXPECT_EQ(packet->source, c.source);
    EXPECT_EQ(packet->path, c.path);
    EXPECT_EQ(packet->info, c.info);
    EXPECT_EQ(packet->header.find('\0'), std::string::npos);
    EXPECT_EQ(packet->header.back(), '\r');
}

// A two-digit port takes the place of the leading blank, so " 1:" and "11:" are the same width. An
// empty field gives empty info, and a NUL with no CR still ends the field.
INSTANTIATE_TEST_SUITE_P(
    AgwDecoder, AgwDecoderEngineText,
    ::testing::Values(
        EngineCase{"HeardDirectly",
                   " 1:Fm N0CALL-1 To APRS <UI pid=F0 Len=24 PF=0 >[07:33:31]\r"
                   "!5241.00N/00230.00W-Test\r\0"s,
                   "N0CALL-1 ", "", "!5241.00N/00230.00W-Test"},
        EngineCase{"UnmarkedViaLeftAsWritten",
                   " 1:Fm N0CALL-1 To APRS Via WIDE1-1,WIDE2-1 <UI pid=F0 Len=24 PF=0 >[07:33:31]\r"
                   "!5241.00N/00230.00W-Test\r\0"s,
                   "N0CALL-1 ", "WIDE1-1,WIDE2-1", "!5241.00N/00230.00W-Test"},
        EngineCase{"AllUsedMarked",
                   " 1:Fm N0CALL-1 To APRS Via N0DIG-2*,N1DIG-3*,WIDE2-1 <UI pid=F0 Len=24 PF=0 >"
                   "[07:33:31]\r!5241.00N/00230.00W-Test\r\0"s,
                   "N0CALL-1 ", "N0DIG-2*,N1DIG-3*,WIDE2-1", "!5241.00N/00230.00W-Test"},
        EngineCase{"LastUsedMarked",
                   " 1:Fm N0CALL-1 To APRS Via N0DIG-2,N1DIG-3*,WIDE2-1 <UI pid=F0 Len=24 PF=0 >"
                   "[07:33:31]\r!5241.00N/00230.00W-Test\r\0"s,
                   "N0CALL-1 ", "N0DIG-2,N1DIG-3*,WIDE2-1", "!5241.00N/00230.00W-Test"},
        EngineCase{"Port2", " 2:Fm N0CALL-1 To APRS <UI pid=F0 Len=4 PF=0 >[07:33:31]\rTest\r\0"s,
                   "N0CALL-1 ", "", "Test"},
        EngineCase{"Port11", "11:Fm N0CALL-1 To APRS <UI pid=F0 Len=4 PF=0 >[07:33:31]\rTest\r\0"s,
                   "N0CALL-1 ", "", "Test"},
        EngineCase{"Port21", "21:Fm N0CALL-1 To APRS <UI pid=F0 Len=4 PF=0 >[07:33:31]\rTest\r\0"s,
                   "N0CALL-1 ", "", "Test"},
        EngineCase{"EmptyInformationField",
                   " 1:Fm N0CALL-1 To APRS <UI pid=F0 Len=0 PF=0 >[07:33:31]\r\r\0"s, "N0CALL-1 ",
                   "", ""},
        EngineCase{"TerminatorWithoutClosingCr",
                   " 1:Fm N0CALL-1 To APRS <UI pid=F0 Len=4 PF=0 >[07:33:31]\rTest\0"s, "N0CALL-1 ",
                   "", "Test"}),
    [](const ::testing::TestParamInfo<EngineCase>& info) { return info.param.name; });

// The NUL after the last CR is cut from info, as the Port2 case reading "Test" shows, yet it is
// kept at the end of monitorText.
TEST(AgwDecoder, TrailingTerminatorStaysOutOfInfoButInMonitorText) {
    const auto packet =
        decodeRXAGW(" 1:Fm N0CALL-1 To APRS <UI pid=F0 Len=4 PF=0 >[07:33:31]\rTest\r\0"s);
    ASSERT_TRUE(packet.has_value());
    EXPECT_EQ(packet->monitorText,
              "m N0CALL-1 To APRS <UI pid=F0 Len=4 PF=0 >[07:33:31]\rTest\r\0"s);
}

// Each text must give no value: nothing, blanks only, no port field before "Fm", an enclosed
// packet with no ">" after its source, and a Via list cut by CR before any blank.
TEST(AgwDecoder, TextsWithoutTheExpectedFormAreNotDecoded) {
    const std::string notDecoded[] = {
        "",
        "    ",
        "Fm N0CALL-1 To APRS <UI pid=F0 Len=4 >[12:34:56]\rTest\r",
        // An enclosed packet with no ">" after the "}".
        " 1:Fm N0IGT-10 To APRS Via WIDE2-1 <UI pid=F0 Len=8 >[12:34:56]\r}N0CALL-9\r",
        // A via path that no blank ends.
        " 1:Fm N0CALL-1 To APRS Via WIDE2-1\rTest\r",
    };
    for (const std::string& text : notDecoded)
        EXPECT_FALSE(decodeRXAGW(text).has_value()) << text;
}

// Only the port field at the start counts: port 1 is not port 11, and "1:Fm" in the
// information field (which anyone on the air can send) steers nothing.
TEST(AgwDecoder, MonitoredPortIsThePortFieldAtTheStart) {
    // A monOnPort of -1 accepts the row on port 3, and -2 accepts none. A port field too long for
    // a number, an empty text, and "1:Fm" inside the addresses or the field all fail for port 1.
    struct Case {
        std::string dataIn;
        std::int16_t monOnPort;
        bool monitored;
    };
    const Case cases[] = {
        {" 3:Fm N0CALL To APRS <UI>\rTest\r", -1, true},
        {" 1:Fm N0CALL To APRS <UI>\rTest\r", 1, true},
        {"11:Fm N0CALL To APRS <UI>\rTest\r", 1, false},
        {"21:Fm N0CALL To APRS <UI>\rTest\r", 1, false},
        {"11:Fm N0CALL To APRS <UI>\rTest\r", 11, true},
        {" 1:Fm N0CALL To APRS <UI>\rTest\r", 11, false},
        {" 1:Fm N0CALL To APRS <UI>\rTest\r", 2, false},
        {" 2:Fm N0CALL To APRS <UI>\rTest\r", 1, false},
        {" 2:Fm N0CALL To APRS <UI>\rTest\r", 2, true},
        {" 2:Fm N0CALL To APRS <UI>\r1:Fm 11:Fm\r", 1, false},
        {" 2:Fm N0CALL 1:Fm To APRS <UI>\rTest\r", 1, false},
        {"Fm N0CALL To APRS 1:Fm <UI>\rTest\r", 1, false},
        {" 1:Fm N0CALL To APRS <UI>\rTest\r", -2, false},
        {"99999999999:Fm N0CALL\r", 1, false},
        {"", 1, false},
    };
    // The text and port are streamed into the message so a failing row can be told apart.
    for (const Case& c : cases) {
        EXPECT_EQ(agwOnMonitoredPort(c.dataIn, c.monOnPort), c.monitored)
            << c.dataIn << c.monOnPort;
    }
}

}  // namespace
}  // namespace bremora
