/*
 * Checks how monitor texts become HeardFrame values. monitorInfoLength reads the number after
 * "Len=". For each AGW case, agwFrameText and the HeardFrame overload of decodeRXAGW must give the
 * same source, destination, digipeaters, info and infoLength. uiddeFrameText splits a
 * decodeRXUIDDE packet in the same way. The airtime test compares frameAirtimeSeconds on the text
 * route with a frame filled by hand.
 */
#include "core/decode/packet_airtime.h"
#include "core/stats/airtime.h"

#include <gtest/gtest.h>

#include <string>

#include "core/decode/agw_decoder.h"
#include "core/decode/uidde_decoder.h"

namespace bremora {
namespace {

using namespace std::string_literals;

// found is false when no digit follows "Len=", and length is then 0.
struct LenCase {
    std::string header;
    std::size_t length;
    bool found;
};

class MonitorInfoLengthTest : public ::testing::TestWithParam<LenCase> {};

// The digits end at the first non-digit, so "Len=256>" reads 256 with no blank needed.
TEST_P(MonitorInfoLengthTest, DigitsAfterLenUpToTheNextNonDigit) {
    const MonitorInfoLength result = monitorInfoLength(GetParam().header);
    EXPECT_EQ(result.length, GetParam().length) << GetParam().header;
    EXPECT_EQ(result.found, GetParam().found) << GetParam().header;
}

INSTANTIATE_TEST_SUITE_P(
    Headers, MonitorInfoLengthTest,
    ::testing::Values(LenCase{"Fm A To B <UI pid=F0 Len=4 PF=0 >[07:33:31]\r", 4, true},
                      LenCase{"Fm A To B <UI pid=F0 Len=24 >[07:33:31]\r", 24, true},
                      LenCase{"Fm A To B <UI pid=F0 Len=256>\r", 256, true},
                      LenCase{"Fm A To B <UI pid=F0 >\r", 0, false},
                      LenCase{"Fm A To B <UI Len= >\r", 0, false},
                      LenCase{"Fm A To B <UI Len=x12 >\r", 0, false},
                      // A garbled length is cut to the longest field an engine passes on.
                      LenCase{"Fm A To B <UI Len=99999999999999999999999 >\r", 4096, true}));

// The source here has no trailing blank, unlike the packet's source from decodeRXAGW.
struct AgwCase {
    std::string name;
    std::string dataIn;
    std::string source;
    std::string destination;
    std::string digipeaters;
    std::string info;
    std::size_t infoLength;
};

class AgwFrameTextTest : public ::testing::TestWithParam<AgwCase> {};

TEST_P(AgwFrameTextTest, AddressesAndFieldFromTheMonitorText) {
    const AgwCase& c = GetParam();
    const auto packet = decodeRXAGW(c.dataIn);
    ASSERT_TRUE(packet.has_value());
    const HeardFrame frame = agwFrameText(*packet);
    EXPECT_EQ(frame.source, c.source);
    EXPECT_EQ(frame.destination, c.destination);
    EXPECT_EQ(frame.digipeaters, c.digipeaters);
    EXPECT_EQ(frame.info, c.info);
    EXPECT_EQ(frame.infoLength, c.infoLength);
}

// The decoder reads the same frame in its own pass.
TEST_P(AgwFrameTextTest, TheDecoderReadsTheSameFrame) {
    const AgwCase& c = GetParam();
    HeardFrame frame;
    ASSERT_TRUE(decodeRXAGW(c.dataIn, frame));
    EXPECT_EQ(frame.source, c.source);
    EXPECT_EQ(frame.destination, c.destination);
    EXPECT_EQ(frame.digipeaters, c.digipeaters);
    EXPECT_EQ(frame.info, c.info);
    EXPECT_EQ(frame.infoLength, c.infoLength);
}

// Unlike the packet's info, which takes the enclosed packet's field, the frame's info keeps the
// whole "}..." text. infoLength is the Len= number even where info holds only the first line.
INSTANTIATE_TEST_SUITE_P(
    Frames, AgwFrameTextTest,
    ::testing::Values(
        AgwCase{"Port1Direwolf",
                " 1:Fm N0CALL-1 To APRS Via N0DIG-2*,WIDE2-1 <UI pid=F0 Len=4 PF=0 >[07:33:31]\r"
                ">Hi!\r\0"s,
                "N0CALL-1", "APRS", "N0DIG-2*,WIDE2-1", ">Hi!", 4},
        // Every digipeater stays, the used ones and the ones after the last "*".
        AgwCase{"Port2AllDigipeaters",
                " 2:Fm N0CALL To APZ123 Via A*,B*,WIDE2-2 <UI pid=F0 Len=24 >[12:00:00]\r"
                "!5241.00N/00230.00W-Test\r",
                "N0CALL", "APZ123", "A*,B*,WIDE2-2", "!5241.00N/00230.00W-Test", 24},
        AgwCase{"Port12Direct", "12:Fm N0CALL To APRS <UI pid=F0 Len=3 >[12:00:00]\r>Hi\r",
                "N0CALL", "APRS", "", ">Hi", 3},
        // A third-party packet: the outer station and the whole "}..." field, whose
        // length the header gives.
        AgwCase{"ThirdParty",
                " 1:Fm N0IGT-10 To APRS Via WIDE2-1 <UI pid=F0 Len=58 >[12:34:56]\r"
                "}N0CALL-9>APRS,TCPIP,N0IGT-10*:!5241.00N/00230.00W#PHG50304/Probe\r",
                "N0IGT-10", "APRS", "WIDE2-1",
                "}N0CALL-9>APRS,TCPIP,N0IGT-10*:!5241.00N/00230.00W#PHG50304/Probe", 58},
        // Only the first line of a field with a line end is known; Len= holds it all.
        AgwCase{"MultiLineField",
                " 1:Fm N0CALL To APRS <UI pid=F0 Len=11 >[12:00:00]\r>one\rthree\r", "N0CALL",
                "APRS", "", ">one", 11},
        // Ports 20 and up keep the ":" before "Fm".
        AgwCase{"Port20", "20:Fm N0CALL To APRS Via WIDE1-1 <UI pid=F0 Len=3 >[12:00:00]\r>Hi\r",
                "N0CALL", "APRS", "WIDE1-1", ">Hi", 3},
        // Words out of the engine's order are still found where they stand.
        AgwCase{"ViaAfterTheLength", " 2:Fm N0CALL To APRS <UI Len=3 > Via N0DIG-2* \r>Hi\r",
                "N0CALL", "APRS", "N0DIG-2*", ">Hi", 3}),
    [](const auto& info) { return info.param.name; });

// The hand-built frame leaves infoLength unset. Its airtime at 1200 must still equal that of the
// decoded frame, whose infoLength is 4.
TEST(AgwFrameText, AirtimeMatchesTheFrameItDescribes) {
    const std::string dataIn =
        " 1:Fm N0CALL-1 To APRS Via N0DIG-2*,WIDE2-1 <UI pid=F0 Len=4 PF=0 >[07:33:31]\r"
        ">Hi!\r\0"s;
    HeardFrame expected;
    expected.source = "N0CALL-1";
    expected.destination = "APRS";
    expected.digipeaters = "N0DIG-2*,WIDE2-1";
    expected.info = ">Hi!";
    EXPECT_EQ(frameAirtimeSeconds(agwFrameText(*decodeRXAGW(dataIn)), 1200),
              frameAirtimeSeconds(expected, 1200));
}

// The destination is the text up to the first comma after ">", and the digipeaters are the rest up
// to the blank before "Port=". This form has no Len=, so infoLength stays 0.
TEST(UiddeFrameText, DestinationBeforeTheFirstCommaAndTheDecodedField) {
    UiDdeDecoder decoder;
    const auto result = decoder.decodeRXUIDDE(
        "12:34:56 N0CALL-1>APRS,N0DIG-2*,WIDE2-1 Port=1\r\n!5241.00N/00230.00W-Test station\r\n");
    ASSERT_TRUE(result.packet.has_value());
    const HeardFrame frame = uiddeFrameText(*result.packet);
    EXPECT_EQ(frame.source, "N0CALL-1");
    EXPECT_EQ(frame.destination, "APRS");
    EXPECT_EQ(frame.digipeaters, "N0DIG-2*,WIDE2-1");
    EXPECT_EQ(frame.info, "!5241.00N/00230.00W-Test station");
    EXPECT_EQ(frame.infoLength, 0U);
}

// A header built by hand with a one-digit hour still parses. With no comma, the destination ends
// at the blank and the digipeaters stay empty.
TEST(UiddeFrameText, DirectPacketHasNoDigipeaters) {
    MonitoredPacket packet;
    packet.header = "2:34:56 N0CALL>APRS Port=1\r\n";
    packet.info = ">Hi";
    const HeardFrame frame = uiddeFrameText(packet);
    EXPECT_EQ(frame.source, "N0CALL");
    EXPECT_EQ(frame.destination, "APRS");
    EXPECT_EQ(frame.digipeaters, "");
}

}  // namespace
}  // namespace bremora
