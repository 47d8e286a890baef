/*
 * Checks that UiDdeDecoder::decodeRXUIDDE turns one monitored text update (a header line with a
 * time, source>destination,path and a Port= field, then an information line) into a
 * MonitoredPacket with its source, path and info, and what status text it reports. Each case uses
 * a fresh decoder, or checks that the working buffer is empty afterwards, so no update leaves text
 * behind for the next. The cases cover internet-gated packets being dropped, unusual header lines,
 * texts that do not parse, empty and overlong updates, and the separate uiddeOnMonitoredPort check
 * of a header's port number.
 */
#include "core/decode/uidde_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace bremora {
namespace {

using namespace std::string_literals;

// A complete update: the header line ends in CRLF, the path holds a digipeater marked with '*',
// and the information line ends in CRLF too.
const std::string kExample =
    "12:34:56 N0CALL-1>APRS,N0DIG-2*,WIDE2-1 Port=1\r\n!5241.00N/00230.00W-Test station\r\n";

TEST(UiDdeDecoder, WorkedExample) {
    UiDdeDecoder decoder;
    const UiDdeDecoder::Result result = decoder.decodeRXUIDDE(kExample);
    ASSERT_TRUE(result.packet.has_value());
    const MonitoredPacket& packet = *result.packet;
    // The header, like the status text below, starts one character into the update: the leading
    // '1' of the time is not part of either.
    EXPECT_EQ(packet.header, "2:34:56 N0CALL-1>APRS,N0DIG-2*,WIDE2-1 Port=1\r\n");
    EXPECT_EQ(packet.monitorText, packet.header);
    EXPECT_EQ(packet.source, "N0CALL-1");
    // The path leaves out the destination APRS and stops at the blank before Port=1.
    EXPECT_EQ(packet.path, "N0DIG-2*,WIDE2-1");
    EXPECT_EQ(packet.info, "!5241.00N/00230.00W-Test station");
    EXPECT_TRUE(result.showStatus);
    EXPECT_EQ(result.statusText, kExample.substr(1));
    // A complete packet is consumed whole, so nothing waits for a later update.
    EXPECT_TRUE(decoder.workingBuffer().empty());
}

TEST(UiDdeDecoder, InternetPacketsAreDropped) {
    struct Case {
        std::string text;
        bool dropped;
    };
    // As these cases expect, TCPIP in the path drops the packet with or without '*', and so does
    // "qA" followed by a letter anywhere, even in the information field. "qA" followed by a digit
    // or a blank is kept, and so is TCPIP that appears only in the information field.
    const Case cases[] = {
        {"12:34:56 N0CALL-1>APRS,TCPIP*,qAC,N0IGT Port=1\r\nTest\r\n", true},
        {"12:34:56 N0CALL-1>APRS,WIDE2-1,qAR,N0IGT Port=1\r\nTest\r\n", true},
        {"12:34:56 N0CALL-1>APRS,WIDE2-1,qAo,N0IGT Port=1\r\nTest\r\n", true},
        {"12:34:56 N0CALL-1>APRS,WIDE2-1 Port=1\r\nTest qAZ here\r\n", true},
        {"12:34:56 N0CALL-1>APRS,TCPIP Port=1\r\nTest\r\n", true},
        {"12:34:56 N0CALL-1>APRS,WIDE2-1 Port=1\r\nTest qA1 qA \r\n", false},
        {"12:34:56 N0CALL-1>APRS,qA1 Port=1\r\nTest\r\n", false},
        {"12:34:56 N0CALL-1>APRS Port=1\r\nTCPIP in the comment\r\n", false},
    };
    for (const Case& c : cases) {
        UiDdeDecoder decoder;
        const UiDdeDecoder::Result result = decoder.decodeRXUIDDE(c.text);
        EXPECT_EQ(!result.packet.has_value(), c.dropped) << c.text;
        // A dropped packet also shows no status, so the two flags always agree here.
        EXPECT_EQ(!result.showStatus, c.dropped) << c.text;
        EXPECT_TRUE(decoder.workingBuffer().empty());
    }
}

TEST(UiDdeDecoder, HeaderFieldsFromUnusualLines) {
    struct Case {
        std::string text;
        std::string source;
        std::string path;
        std::string info;
    };
    // The source is upper-cased and loses a trailing '*'. With no digipeaters the path is the
    // destination itself. The time may be one character long, as in the last case.
    const Case cases[] = {
        {"12:34:56 n0call-1*>APRS,WIDE2-1 Port=1\r\nTest\r\n", "N0CALL-1", "WIDE2-1", "Test"},
        {"12:34:56 N0CALL-1>APRS Port=1\r\nTest\r\n", "N0CALL-1", "APRS", "Test"},
        // No blank after the path: the line end is not part of it.
        {"12:34:56 N0CALL-1>APRS,WIDE2-1\r\nTest\r\n", "N0CALL-1", "WIDE2-1", "Test"},
        // The information field without its line end yet.
        {"12:34:56 N0CALL-1>APRS,WIDE2-1 Port=1\r\nTest", "N0CALL-1", "WIDE2-1", "Test"},
        {"12:34:56 N0CALL-1>APRS,WIDE2-1 Port=1\r\n\r\n", "N0CALL-1", "WIDE2-1", ""},
        // NUL characters in the link text are dropped.
        {"12:34:56 N0CALL-1>APRS,WIDE2-1 Port=1\r\nTe\0st\r\n\0"s, "N0CALL-1", "WIDE2-1", "Test"},
        {"7 N0CALL-1>APRS Port=1\r\nTest\r\n", "N0CALL-1", "APRS", "Test"},
    };
    for (const Case& c : cases) {
        UiDdeDecoder decoder;
        const UiDdeDecoder::Result result = decoder.decodeRXUIDDE(c.text);
        ASSERT_TRUE(result.packet.has_value()) << c.text;
        EXPECT_EQ(result.packet->source, c.source) << c.text;
        EXPECT_EQ(result.packet->path, c.path) << c.text;
        EXPECT_EQ(result.packet->info, c.info) << c.text;
    }
}

TEST(UiDdeDecoder, TextsWithoutTheExpectedFormAreNotDecoded) {
    struct Case {
        std::string text;
        bool statusShown;
    };
    // Without a leading time, or with only NUL characters, nothing is shown. A header with no '>'
    // still shows the status but yields no packet. An extra line feed between header and
    // information also hides the status.
    const Case cases[] = {
        {"N0CALL-1>APRS,WIDE2-1 Port=1\r\nTest\r\n", false},
        {"\0\0"s, false},
        {"12:34:56 N0CALL-1 Port=1\r\nTest\r\n", true},
        {"12:34:56 N0CALL-1>APRS Port=1\r\n\nTest\r\n", false},
    };
    for (const Case& c : cases) {
        UiDdeDecoder decoder;
        const UiDdeDecoder::Result result = decoder.decodeRXUIDDE(c.text);
        EXPECT_FALSE(result.packet.has_value()) << c.text;
        EXPECT_EQ(result.showStatus, c.statusShown) << c.text;
        EXPECT_TRUE(decoder.workingBuffer().empty());
    }
}

TEST(UiDdeDecoder, EmptyUpdateDoesNothing) {
    UiDdeDecoder decoder;
    const UiDdeDecoder::Result result = decoder.decodeRXUIDDE("");
    EXPECT_FALSE(result.packet.has_value());
    EXPECT_FALSE(result.showStatus);
}

TEST(UiDdeDecoder, LongTextIsCutToItsLast8000Characters) {
    const std::string head = "12:34:56 N0CALL-1>APRS,WIDE2-1 Port=1\r\n";
    // The header, 'i' filler and a closing CRLF add up to exactly 8000 characters, so the kept
    // tail is exactly this packet.
    const std::string packet = head + std::string(8000 - head.size() - 2, 'i') + "\r\n";
    ASSERT_EQ(packet.size(), 8000u);

    UiDdeDecoder decoder;
    // 8000 'x' characters plus the 8000-character packet make 16000, which is cut to its last
    // 8000; the status is 7999 long because its first character is dropped.
    const UiDdeDecoder::Result cut = decoder.decodeRXUIDDE(std::string(8000, 'x') + packet);
    ASSERT_TRUE(cut.packet.has_value());
    EXPECT_EQ(cut.packet->source, "N0CALL-1");
    EXPECT_EQ(cut.statusText.size(), 7999u);

    // Up to 15000 characters are decoded whole.
    const UiDdeDecoder::Result whole =
        decoder.decodeRXUIDDE(head + std::string(15000 - head.size() - 2, 'i') + "\r\n");
    ASSERT_TRUE(whole.packet.has_value());
    // At 15000 characters nothing is cut: the status is again the whole text minus its first
    // character.
    EXPECT_EQ(whole.statusText.size(), 14999u);
}

TEST(UiDdeDecoder, SuccessiveUpdatesAreIndependent) {
    UiDdeDecoder decoder;
    // A rejected update must not leave anything behind that spoils the next, complete one.
    EXPECT_FALSE(decoder.decodeRXUIDDE("garbage without a digit").packet.has_value());
    const UiDdeDecoder::Result result = decoder.decodeRXUIDDE(kExample);
    ASSERT_TRUE(result.packet.has_value());
    EXPECT_EQ(result.packet->source, "N0CALL-1");
}

// Port=1 is not Port=11.
TEST(UiDdeDecoder, MonitoredPortIsFoundInTheHeader) {
    struct Case {
        std::string header;
        std::int16_t monOnPort;
        bool monitored;
    };
    // A monOnPort of -1 accepts any port. Otherwise the number after Port= must match exactly, it
    // may be followed by a blank, and a header without Port= never matches.
    const Case cases[] = {
        {"2:34:56 N0CALL-1>APRS Port=3\r\n", -1, true},
        {"2:34:56 N0CALL-1>APRS Port=1\r\n", 1, true},
        {"2:34:56 N0CALL-1>APRS Port=11\r\n", 1, false},
        {"2:34:56 N0CALL-1>APRS Port=11\r\n", 11, true},
        {"2:34:56 N0CALL-1>APRS Port=1 \r\n", 1, true},
        {"2:34:56 N0CALL-1>APRS Port=2\r\n", 1, false},
        {"2:34:56 N0CALL-1>APRS\r\n", 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(uiddeOnMonitoredPort(c.header, c.monOnPort), c.monitored) << c.header;
    }
}

}  // namespace
}  // namespace bremora
