// Raw AX.25 frames: what the decoder takes from the bytes, what it refuses, and the
// monitor text it writes for the road every monitored packet takes.
#include "core/decode/ax25_frame.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "core/decode/agw_decoder.h"
#include "core/decode/ax25_monitor_text.h"
#include "support/ax25_bytes.h"

namespace bremora {
namespace {

using testing::ax25FrameBytes;
using testing::Ax25TestAddress;
using testing::ax25UiBytes;

// Fixed time of hearing; the monitor texts show only its clock part, as "[07:03:09]".
constexpr DateTime kHeard{2026, 12, 13, 7, 3, 9};

// Decodes the bytes, then writes the monitor text. The port given is shown one higher, so the
// default 0 appears as " 1:". EXPECT rather than ASSERT lets a failed decode still return a text,
// which the caller's comparison then catches.
std::string monitorTextOf(const std::string& bytes, unsigned port = 0) {
    Ax25Frame frame;
    EXPECT_EQ(decodeAx25Frame(bytes, frame), Ax25Error::None);
    std::string text;
    ax25MonitorText(frame, port, kHeard, text);
    return text;
}

// SSID 0 writes no suffix, and 1 to 15 write "-n". The digipeater's set flag shows as "*", and
// Len=2 counts the two bytes of ">x".
TEST(Ax25Frame, EverySsidIsReadAndWrittenAsTheEngineWritesIt) {
    for (int ssid = 0; ssid <= 15; ++ssid) {
        const std::string bytes = ax25FrameBytes({"APRS", ssid, true}, {"N0PRB", ssid},
                                                 {{"DIGI1", ssid, true}}, 0x03, 0xF0, ">x");
        Ax25Frame frame;
        ASSERT_EQ(decodeAx25Frame(bytes, frame), Ax25Error::None) << ssid;
        EXPECT_EQ(frame.source.ssid, ssid);
        EXPECT_EQ(frame.destination.ssid, ssid);
        EXPECT_EQ(frame.digipeaters[0].ssid, ssid);
        const std::string suffix = ssid == 0 ? "" : "-" + std::to_string(ssid);
        EXPECT_EQ(monitorTextOf(bytes), " 1:Fm N0PRB" + suffix + " To APRS" + suffix +
                                            " Via DIGI1" + suffix +
                                            "* <UI pid=F0 Len=2 PF=0 >[07:03:09]\r>x\r");
    }
}

struct PathCase {
    std::vector<Ax25TestAddress> digipeaters;
    const char* via;  // as the monitor text writes it; "" for none
};

class Ax25Path : public ::testing::TestWithParam<PathCase> {};

// Every flagged entry gets its own "*", not only the last one, and digipeaterCount must equal the
// number of entries written.
TEST_P(Ax25Path, EveryRepeatedDigipeaterIsMarked) {
    const std::string bytes = ax25UiBytes({"N0PRB", 4}, GetParam().digipeaters, "!x");
    Ax25Frame frame;
    ASSERT_EQ(decodeAx25Frame(bytes, frame), Ax25Error::None);
    EXPECT_EQ(frame.digipeaterCount, GetParam().digipeaters.size());
    const std::string via = GetParam().via;
    EXPECT_EQ(monitorTextOf(bytes), std::string(" 1:Fm N0PRB-4 To APRS") +
                                        (via.empty() ? "" : " Via " + via) +
                                        " <UI pid=F0 Len=2 PF=0 >[07:03:09]\r!x\r");
}

// The last case fills eight entries, the most a frame may carry; nine are refused below.
INSTANTIATE_TEST_SUITE_P(
    Paths, Ax25Path,
    ::testing::Values(PathCase{{}, ""},
                      PathCase{{{"DIGI1", 0, true}, {"DIGI2", 0, true}}, "DIGI1*,DIGI2*"},
                      PathCase{{{"DIGI1", 0, true}, {"WIDE1", 0, true}, {"WIDE2", 1, false}},
                               "DIGI1*,WIDE1*,WIDE2-1"},
                      PathCase{{{"WIDE1", 1, false}, {"WIDE2", 2, false}}, "WIDE1-1,WIDE2-2"},
                      PathCase{{{"N0DIG", 2, false}, {"WIDE2", 1, true}}, "N0DIG-2,WIDE2-1*"},
                      PathCase{{{"D1", 1, true},
                                {"D2", 2, true},
                                {"D3", 3, true},
                                {"D4", 4, true},
                                {"D5", 5, true},
                                {"D6", 6, true},
                                {"D7", 7, true},
                                {"D8", 8, true}},
                               "D1-1*,D2-2*,D3-3*,D4-4*,D5-5*,D6-6*,D7-7*,D8-8*"}));

// The text goes the road of a "U" frame: decodeRXAGW cuts it, and the path carries the
// marks the engine's text would.
TEST(Ax25Frame, TheMonitorTextDecodesLikeTheEnginesOwn) {
    // Port 1 is written as " 2:", so the text counts as being on monitored port 2 and not on port
    // 1.
    const std::string text =
        monitorTextOf(ax25UiBytes({"N0PRB", 4}, {{"DIGI1", 0, true}, {"DIGI2", 0, true}},
                                  "=5241.00N/00230.00W#PHG50304/Probe"),
                      1);
    const auto packet = decodeRXAGW(text);
    ASSERT_TRUE(packet.has_value());
    EXPECT_EQ(packet->source, "N0PRB-4 ");
    EXPECT_EQ(packet->path, "DIGI1*,DIGI2*");
    EXPECT_EQ(packet->info, "=5241.00N/00230.00W#PHG50304/Probe");
    EXPECT_TRUE(agwOnMonitoredPort(text, 2));
    EXPECT_FALSE(agwOnMonitoredPort(text, 1));
}

struct ControlCase {
    std::uint8_t control;
    std::uint8_t pid;
    bool ui;
    const char* header;  // the part of the text between "<" and ">"
};

class Ax25Control : public ::testing::TestWithParam<ControlCase> {};

// Non-UI frames are checked only for isUi. For UI frames the bracket part must appear in the text
// and info must equal the raw field.
TEST_P(Ax25Control, OnlyUiFramesAreUiAndTheirPidAndPollBitAreShown) {
    const ControlCase& c = GetParam();
    const std::string bytes =
        ax25FrameBytes({"APRS", 0, true}, {"N0CALL", 1}, {}, c.control, c.pid, "abc");
    Ax25Frame frame;
    ASSERT_EQ(decodeAx25Frame(bytes, frame), Ax25Error::None);
    EXPECT_EQ(frame.isUi(), c.ui);
    if (c.ui) {
        std::string text;
        ax25MonitorText(frame, 0, kHeard, text);
        EXPECT_NE(text.find(c.header), std::string::npos) << text;
        EXPECT_EQ(frame.info, "abc");
    }
}

// 0x13 is 0x03 with bit 0x10 set, which shows as PF=1. The pid shows as two upper-case hex digits.
INSTANTIATE_TEST_SUITE_P(Controls, Ax25Control,
                         ::testing::Values(ControlCase{0x03, 0xF0, true, "<UI pid=F0 Len=3 PF=0 >"},
                                           ControlCase{0x13, 0xCF, true, "<UI pid=CF Len=3 PF=1 >"},
                                           ControlCase{0x00, 0xF0, false, ""},    // I frame
                                           ControlCase{0x01, 0xF0, false, ""},    // RR
                                           ControlCase{0x3F, 0xF0, false, ""},    // SABM
                                           ControlCase{0x63, 0xF0, false, ""}));  // UA

// The text has Len=0 and nothing between the header's CR and the closing CR.
TEST(Ax25Frame, AnEmptyInformationFieldIsAFrame) {
    const std::string text = monitorTextOf(ax25UiBytes({"N0CALL"}, {}, ""));
    EXPECT_EQ(text, " 1:Fm N0CALL To APRS <UI pid=F0 Len=0 PF=0 >[07:03:09]\r\r");
}

struct RefusedCase {
    const char* name;
    std::string bytes;
    Ax25Error error;
};

// Each refused case is one change to a good frame with no digipeaters, where bytes 0 to 6 are the
// destination, 7 to 13 the source, then control and pid. Clearing the low bit of byte 13 removes
// the end-of-address mark. Byte 7 becomes a small letter, byte 8 a blank inside the callsign, and
// byte 9 gains the low bit.
std::vector<RefusedCase> refusedCases() {
    const std::string sound = ax25UiBytes({"N0CALL", 1}, {}, ">x");
    std::string noEnd = sound;
    noEnd[13] = static_cast<char>(noEnd[13] & 0xFE);
    std::vector<Ax25TestAddress> nine(9, Ax25TestAddress{"DIGI", 1, false});
    std::string lower = sound;
    lower[7] = static_cast<char>('n' << 1);
    std::string gap = sound;
    gap[8] = static_cast<char>(' ' << 1);  // "N CALL"
    std::string oddBit = sound;
    oddBit[9] = static_cast<char>(oddBit[9] | 1);
    // Sixteen bytes whose address field ends after the destination still count as too short, since
    // no source follows.
    std::string destinationOnly = sound.substr(0, 7);
    destinationOnly[6] = static_cast<char>(destinationOnly[6] | 1);
    destinationOnly += std::string(9, 'x');
    // Fourteen bytes end before the control byte, and fifteen bytes end before the pid.
    return {
        {"Empty", "", Ax25Error::TooShort},
        {"FourteenBytes", sound.substr(0, 14), Ax25Error::TooShort},
        {"NoPid", sound.substr(0, 15), Ax25Error::TooShort},
        {"DestinationOnly", destinationOnly, Ax25Error::TooShort},
        {"NoEndOfAddress", noEnd, Ax25Error::NoEndOfAddress},
        {"NineDigipeaters", ax25UiBytes({"N0CALL"}, nine, ">x"), Ax25Error::TooManyDigipeaters},
        {"SmallLetter", lower, Ax25Error::BadCallsign},
        {"BlankInside", gap, Ax25Error::BadCallsign},
        {"LowBitInCallsign", oddBit, Ax25Error::BadCallsign},
        {"BlankCallsign", ax25UiBytes({""}, {}, ">x"), Ax25Error::BadCallsign},
    };
}

class Ax25Refused : public ::testing::TestWithParam<RefusedCase> {};

// Each case must be refused with its own error, not merely with some error.
TEST_P(Ax25Refused, BytesThatAreNoAx25FrameAreRefused) {
    Ax25Frame frame;
    EXPECT_EQ(decodeAx25Frame(GetParam().bytes, frame), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Frames, Ax25Refused, ::testing::ValuesIn(refusedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A callsign read one byte at a time: capitals and digits shifted left, then only blanks;
// nullopt for anything else.
std::optional<std::string> callsignByteByByte(std::string_view bytes) {
    // Only the six callsign bytes are read; the seventh byte, the SSID, is not.
    std::string call;
    bool padding = false;
    for (std::size_t i = 0; i < 6; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const char c = static_cast<char>(byte >> 1);
        // A set low bit, or anything but a blank after the first blank, refuses the callsign. So
        // "N CALL" fails, while "N0" followed by blanks reads "N0".
        if ((byte & 1) != 0 || (c != ' ' && padding))
            return std::nullopt;
        if (c == ' ')
            padding = true;
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            call += c;
        else
            return std::nullopt;
    }
    // Six blanks read as nothing and are refused.
    if (call.empty())
        return std::nullopt;
    return call;
}

// Destinations of every kind of byte (callsign characters, blanks in any place, bytes just
// outside the alphabet, low bits set) are read or refused as a byte-by-byte reading does.
TEST(Ax25Frame, EveryCallsignByteIsReadOrRefusedAsOneAtATime) {
    // A fixed seed makes every round repeat from run to run, so a failing round number can be
    // replayed.
    std::mt19937 random(20261214);
    // Each character is shifted left before use. Besides the blank and the letters and digits at
    // the ends of their ranges, the rest are characters just outside those ranges.
    const std::string edges = "AZ09 @[/:` \x7f";
    const std::string sound = ax25UiBytes({"N0CALL", 1}, {{"WIDE2", 1, false}}, ">x");
    for (int round = 0; round < 20000; ++round) {
        std::string bytes = sound;
        for (std::size_t i = 0; i < 6; ++i) {
            // About one byte in seven is taken whole from the random value, so its low bit may be
            // set. About one in eleven is any capital letter, and the rest come from edges.
            const unsigned r = random();
            unsigned char byte = static_cast<unsigned char>(edges[r % edges.size()] << 1);
            if (r % 7 == 0)
                byte = static_cast<unsigned char>(r >> 8);
            else if (r % 11 == 0)
                byte = static_cast<unsigned char>('A' + (r >> 8) % 26) << 1;
            bytes[i] = static_cast<char>(byte);
        }
        const std::optional<std::string> expected = callsignByteByByte(bytes);
        Ax25Frame frame;
        const Ax25Error error = decodeAx25Frame(bytes, frame);
        // On every round the decoder must agree with the byte-by-byte reading: it reads exactly
        // when that reading succeeds, and otherwise returns BadCallsign.
        ASSERT_EQ(error, expected ? Ax25Error::None : Ax25Error::BadCallsign) << "round " << round;
        if (expected) {
            // callsign() must give the letters without padding. The source and digipeater, which
            // were not touched, must still read as built.
            ASSERT_EQ(frame.destination.callsign(), *expected) << "round " << round;
            ASSERT_EQ(frame.source.callsign(), "N0CALL");
            ASSERT_EQ(frame.digipeaters[0].callsign(), "WIDE2");
        }
    }
}

}  // namespace
}  // namespace bremora
