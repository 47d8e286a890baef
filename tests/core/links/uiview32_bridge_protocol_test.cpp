/*
 * Tests the wire format shared with the bridge. Each message is a 4-byte big-endian length,
 * counting the kind byte and the body, then the kind, then the body. Request builders are compared
 * byte for byte, and BridgeStreamReader is checked to cut messages from reads split anywhere and
 * to hold a corrupt state until reset. readBridgeEvent is checked to turn each message from the
 * bridge into one event type or refuse it. For example, bridgePing is 00 00 00 01 'P', a length of
 * 1 covering the kind alone.
 */
#include "core/links/uiview32_bridge_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bridge_frame.h"

namespace bremora {
namespace {

constexpr auto& frame = testing::bridgeFrameBytes;

using namespace std::string_literals;

// Stops at the first status other than Message, so an unfinished or corrupt stream simply ends the
// list.
std::vector<BridgeMessage> drain(BridgeStreamReader& reader) {
    std::vector<BridgeMessage> messages;
    BridgeMessage message;
    while (reader.next(message) == BridgeStreamReader::Status::Message)
        messages.push_back(message);
    return messages;
}

TEST(BridgeProtocol, RequestsAreLaidOutByteForByte) {
    // 0x0D is 13: the kind 'H', the 11 letters of UIV32BRIDGE and the version byte.
    EXPECT_EQ(bridgeHello(1), "\0\0\0\x0DHUIV32BRIDGE\x01"s);
    EXPECT_EQ(bridgeHello(2), "\0\0\0\x0DHUIV32BRIDGE\x02"s);
    EXPECT_EQ(bridgePing(), "\0\0\0\x01P"s);
    // Texts carry a 2-byte big-endian length: 0x10 for the 16 characters of UIVIEW32|UIVData and
    // 0x06 for labDDE. A final byte follows them.
    EXPECT_EQ(bridgeLinkRequest("UIVIEW32|UIVData", "labDDE"),
              frame('L', "\0\x10UIVIEW32|UIVData\0\x06labDDE\x01"s));
    EXPECT_EQ(bridgeWithdrawRequest("BREMORA", false), frame('W',
                                                             "\0\x07"
                                                             "BREMORA\0"s));
    // A count of one, then field 0x19 (25), type 'B' and the value 01.
    EXPECT_EQ(bridgeAutomationRequest({{25, true}}), frame('A',
                                                           "\x01\x19"
                                                           "B\x01"s));
    // -32768 as 16 bits, 52.5 and -2.5 as IEEE single precision, all big-endian.
    EXPECT_EQ(bridgeTransmitRequest({{13, std::string("N0CALL")},
                                     {9, std::int16_t{-32768}},
                                     {16, 52.5f},
                                     {18, -2.5f},
                                     {7, true}},
                                    true),
              frame('O',
                    "\x05"
                    "\x0DT\0\x06N0CALL"
                    "\x09I\x80\0"
                    "\x10"
                    "F\x42\x52\0\0"
                    "\x12"
                    "F\xC0\x20\0\0"
                    "\x07"
                    "B\x01"
                    "\x01"s));
}

// The withdraw's total is kind 1 + length 2 + name + flag 1: a 65532-byte name makes 65536 and is
// built, while 65533 makes 65537 and is not. A refused build returns an empty string.
TEST(BridgeProtocol, WhatDoesNotFitIsNotBuilt) {
    // Length 65536 in all: kind, two length bytes, the name and the flag.
    EXPECT_NE(bridgeWithdrawRequest(std::string(65532, 'A'), false), "");
    EXPECT_EQ(bridgeWithdrawRequest(std::string(65533, 'A'), false), "");
    EXPECT_EQ(bridgeWithdrawRequest(std::string(65536, 'A'), false), "");
    // Two texts that fit one by one overrun the message together.
    EXPECT_EQ(
        bridgeTransmitRequest({{13, std::string(40000, 'A')}, {20, std::string(40000, 'B')}}, true),
        "");
}

// The same stream is cut into pieces of 1, 3, 7 and 1000 bytes. The reader must buffer partial
// lengths and bodies, and an empty item body still counts as a message.
TEST(BridgeStreamReader, CutsMessagesWhateverTheReads) {
    const std::string item = "12:34:56 N0CALL>APRS Port=1\r\n>x\r\n\0\xFF"s;
    const std::string stream =
        frame('H', "UIV32BRIDGE\x02") + frame('T', item) + frame('C', "") + frame('T', "");
    for (std::size_t piece : {1u, 3u, 7u, 1000u}) {
        BridgeStreamReader reader;
        std::vector<BridgeMessage> messages;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            reader.append(stream.substr(at, piece));
            for (auto& message : drain(reader))
                messages.push_back(message);
        }
        ASSERT_EQ(messages.size(), 4u) << piece;
        EXPECT_EQ(messages[1].kind, 'T');
        EXPECT_EQ(messages[1].body, item);
        EXPECT_EQ(messages[2].kind, 'C');
        EXPECT_EQ(messages[3].body, "");
    }
}

// Bad lengths: 0, which leaves no kind; 65537; 0xFFFFFFFF; and text whose first four bytes are
// read as a length. Corrupt stays, even for a valid message appended later, until reset.
TEST(BridgeStreamReader, ALengthOfZeroOrBeyondTheLimitIsCorruptUntilReset) {
    for (const std::string& bad :
         {"\0\0\0\0"s, "\0\x01\0\x01"s, "\xFF\xFF\xFF\xFF"s, "GET / HTTP/1.1\r\n"s}) {
        BridgeStreamReader reader;
        reader.append(bad);
        BridgeMessage message;
        EXPECT_EQ(reader.next(message), BridgeStreamReader::Status::Corrupt);
        reader.append(frame('C', ""));
        EXPECT_EQ(reader.next(message), BridgeStreamReader::Status::Corrupt);
        reader.reset();
        reader.append(frame('C', ""));
        EXPECT_EQ(reader.next(message), BridgeStreamReader::Status::Message);
    }
    // The largest allowed message is read.
    BridgeStreamReader reader;
    // A body of kBridgeMaxMessageLength-1 plus the kind byte is exactly the limit.
    reader.append(frame('T', std::string(kBridgeMaxMessageLength - 1, 'x')));
    ASSERT_EQ(drain(reader).size(), 1u);
}

// failedRequest is the request kind given by the first body byte of an F message; version is read
// from a hello.
struct EventCase {
    const char* name;
    char kind;
    std::string body;
    BridgeEvent::Type type;
    std::string text;
    char failedRequest;
    int version = 0;
};

TEST(BridgeEvents, EveryMessageFromTheBridgeIsReadOrRefused) {
    using Type = BridgeEvent::Type;
    // Worked: F with body "Onot running" gives Failure, failedRequest 'O' and the text "not
    // running". A hello with version 0 or none is refused, while 0xC8 reads as 200. Closing must
    // have an empty body, request kinds coming from the bridge are refused, and kinds are
    // case-sensitive.
    const EventCase cases[] = {
        {"hello of the first version", 'H', "UIV32BRIDGE\x01", Type::Hello, "", 0, 1},
        {"hello with keep-alive", 'H', "UIV32BRIDGE\x02", Type::Hello, "", 0, 2},
        {"hello of a later version", 'H', "UIV32BRIDGE\xC8", Type::Hello, "", 0, 200},
        {"hello of version 0", 'H', "UIV32BRIDGE\0"s, Type::NotProtocol, "", 0},
        {"hello without version", 'H', "UIV32BRIDGE", Type::NotProtocol, "", 0},
        {"hello of another protocol", 'H', "HELLO", Type::NotProtocol, "", 0},
        {"echo", 'E', "", Type::Echo, "", 0},
        {"item with any byte", 'T', "a\0\xFF\r"s, Type::Item, "a\0\xFF\r"s, 0},
        {"empty item", 'T', "", Type::Item, "", 0},
        {"closing", 'C', "", Type::Closing, "", 0},
        {"closing with a body", 'C', "x", Type::NotProtocol, "", 0},
        {"transmit failed", 'F', "Onot running", Type::Failure, "not running", 'O'},
        {"link failed without reason", 'F', "L", Type::Failure, "", 'L'},
        {"failure of no request", 'F', "Zoops", Type::NotProtocol, "", 0},
        {"failure without body", 'F', "", Type::NotProtocol, "", 0},
        {"a request kind from the bridge", 'O', "", Type::NotProtocol, "", 0},
        {"unknown kind", 't', "x", Type::NotProtocol, "", 0},
    };
    for (const EventCase& c : cases) {
        const BridgeMessage message{c.kind, c.body};
        const BridgeEvent event = readBridgeEvent(message);
        EXPECT_EQ(event.type, c.type) << c.name;
        EXPECT_EQ(event.text, c.text) << c.name;
        EXPECT_EQ(event.failedRequest, c.failedRequest) << c.name;
        EXPECT_EQ(event.version, c.version) << c.name;
    }
}

}  // namespace
}  // namespace bremora
