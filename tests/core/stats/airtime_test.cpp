#include "core/stats/airtime.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/case_names.h"

namespace bremora {
namespace {

using namespace std::string_literals;

struct AirtimeCase {
    const char* name;
    HeardFrame frame;
    double bits;  // flags, bytes and stuffed bits, worked out bit by bit
    double seconds1200;
    double seconds9600;
};

class FrameAirtime : public ::testing::TestWithParam<AirtimeCase> {};

TEST_P(FrameAirtime, AtTheChannelsBitRate) {
    const AirtimeCase& c = GetParam();
    EXPECT_NEAR(frameBits(c.frame), c.bits, 1e-9);
    EXPECT_NEAR(frameAirtimeSeconds(c.frame, 1200), c.seconds1200, 1e-12);
    EXPECT_NEAR(frameAirtimeSeconds(c.frame, 9600), c.seconds9600, 1e-12);
}

const std::string kAllOnes = "\xff\xff"s;

// Bytes: 7 per address + control + PID + info + 2 FCS; 16 flag bits.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameAirtime,
    ::testing::Values(
        // 23 bytes, 200 bits, one stuffed bit.
        AirtimeCase{"direct", {"APRS", "N0CALL-1", "", ">test", 5}, 201, 0.1675, 0.0209375},
        // 64 bytes, 528 bits, one stuffed bit.
        AirtimeCase{"two digipeaters",
                    {"APRS", "N0CALL-1", "WIDE1-1,WIDE2-1", "!5241.00N/00230.00W-Test station", 32},
                    529,
                    0.44083333333333335,
                    0.05510416666666667},
        // 36 bytes, 304 bits: SSID 15 and four "~" (0x7E) bring five stuffed bits.
        AirtimeCase{"ssid 15, a repeated digipeater and flag bytes in the data",
                    {"APRS", "N0CALL-15", "N0DIG-2*,WIDE2-1", "~~~~", 4},
                    309,
                    0.2575,
                    0.0321875},
        // 20 bytes, 176 bits: the PID's four trailing ones run on into sixteen more.
        AirtimeCase{"ones running on from the PID",
                    {"APRS", "N0CALL", "", kAllOnes, 2},
                    180,
                    0.15,
                    0.01875},
        // 28 known bytes (one stuffed bit) and 35 + 2 unknown ones at one bit in 62.
        AirtimeCase{"longer on the air than the text shows",
                    {"APRS", "N0CALL-1", "WIDE2-1", "!5241", 40},
                    541.7741935483871,
                    0.4514784946236559,
                    0.05643481182795699}),
    testing::CaseName());

TEST(FrameAirtimeLength, AShorterLengthThanTheKnownTextCountsTheText) {
    const HeardFrame given{"APRS", "N0CALL-1", "", ">test", 0};
    EXPECT_EQ(frameBits(given), 201);
}

TEST(FrameAirtimeLength, NoTimeAtABitRateThatIsNoRate) {
    const HeardFrame frame{"APRS", "N0CALL-1", "", ">test", 5};
    EXPECT_EQ(frameAirtimeSeconds(frame, 0), 0.0);
    EXPECT_EQ(frameAirtimeSeconds(frame, -1200), 0.0);
}

TEST(FrameAirtimeLength, AddressesFromTheAirThatCannotBeSentStillGiveSevenBytesEach) {
    // Over-long callsigns and SSIDs that are none; empty list entries are no addresses.
    const HeardFrame odd{"APRSXYZ12", "N0CALLSIGN-99", ",WIDE2-x,,N0DIG-", "", 0};
    const double bits = frameBits(odd);
    EXPECT_GE(bits, 16 + 8 * (4 * 7 + 2 + 2));
    EXPECT_LT(bits, 16 + 8 * (4 * 7 + 2 + 2) + 10);
}

struct AddressBytes {
    std::string call;
    std::uint8_t ssidByte;
};

// The bits of a frame whose `bytes` are known, worked out one bit at a time: the FCS by
// shifting, the stuffing by counting ones in a row.
double bitByBitRawBits(std::vector<std::uint8_t> bytes) {
    unsigned crc = 0xFFFF;
    for (const std::uint8_t byte : bytes) {
        for (int bit = 0; bit < 8; ++bit) {
            const bool feedback = ((crc ^ (byte >> bit)) & 1) != 0;
            crc = (crc >> 1) ^ (feedback ? 0x8408 : 0);
        }
    }
    crc ^= 0xFFFF;
    bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
    int ones = 0;
    int stuffed = 0;
    for (const std::uint8_t byte : bytes) {
        for (int bit = 0; bit < 8; ++bit) {
            ones = ((byte >> bit) & 1) != 0 ? ones + 1 : 0;
            if (ones == 5) {
                ++stuffed;
                ones = 0;
            }
        }
    }
    return 16.0 + 8.0 * static_cast<double>(bytes.size()) + stuffed;
}

// The frame's bits worked out one bit at a time: the FCS by shifting, the stuffing by
// counting ones in a row, over the bytes of the `addresses` with `info`.
double bitByBitFrameBits(const std::vector<AddressBytes>& addresses, const std::string& info) {
    std::vector<std::uint8_t> bytes;
    for (const AddressBytes& address : addresses) {
        for (std::size_t i = 0; i < 6; ++i) {
            const char c = i < address.call.size() ? address.call[i] : ' ';
            bytes.push_back(static_cast<std::uint8_t>(c << 1));
        }
        bytes.push_back(address.ssidByte);
    }
    bytes.push_back(0x03);
    bytes.push_back(0xF0);
    for (const char c : info)
        bytes.push_back(static_cast<std::uint8_t>(c));
    return bitByBitRawBits(std::move(bytes));
}

// APRS from G4ABC-7, heard direct.
double bitByBitFrameBits(const std::string& info) {
    return bitByBitFrameBits({{"APRS", 0xE0}, {"G4ABC", 0x60 | (7 << 1) | 0x01}}, info);
}

// Text, flag-like bytes, runs of ones and bytes with the top bit set, at every length
// across the eight-byte steps, agree with the bit-by-bit count exactly.
TEST(FrameAirtimeBits, AgreeWithABitByBitCountForAnyInformationField) {
    std::mt19937 random(20261213);
    const std::string alphabet = "!/-.:;0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ abcxyz?_~|}>";
    for (int round = 0; round < 2000; ++round) {
        std::string info(random() % 300, '\0');
        const unsigned kind = random() % 3;
        for (char& c : info) {
            const unsigned r = random();
            if (kind == 0)
                c = alphabet[r % alphabet.size()];
            else if (kind == 1)
                c = static_cast<char>(r % 256);
            else
                c = static_cast<char>((r % 4 == 0) ? 0xFF : alphabet[r % alphabet.size()]);
        }
        const HeardFrame frame{"APRS", "G4ABC-7", "", info, info.size()};
        ASSERT_EQ(frameBits(frame), bitByBitFrameBits(info)) << "round " << round;
    }
}

// Paths of every length up to eight digipeaters, repeated or not, and callsigns whose
// shifted bytes make long runs of ones ("~" and "?" are no callsign characters but come
// from the air all the same), agree with the bit-by-bit count exactly.
TEST(FrameAirtimeBits, AgreeWithABitByBitCountForAnyPath) {
    std::mt19937 random(20261214);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789~?";
    for (int round = 0; round < 2000; ++round) {
        std::vector<AddressBytes> addresses;
        std::string path;
        const unsigned digipeaters = random() % 9;
        for (unsigned i = 0; i < 2 + digipeaters; ++i) {
            std::string call(1 + random() % 6, 'A');
            for (char& c : call)
                c = alphabet[random() % alphabet.size()];
            const unsigned ssid = random() % 16;
            const bool repeated = i >= 2 && random() % 2 == 0;
            std::uint8_t ssidByte = static_cast<std::uint8_t>((i == 0 ? 0xE0 : 0x60) | ssid << 1);
            if (repeated)
                ssidByte |= 0x80;
            if (i == 1 + digipeaters)
                ssidByte |= 0x01;
            addresses.push_back({call, ssidByte});
            std::string text = ssid == 0 ? call : call + "-" + std::to_string(ssid);
            if (repeated)
                text += '*';
            if (i >= 2)
                path += (path.empty() ? "" : ",") + text;
        }
        const std::string destination =
            addresses[0].call + "-" + std::to_string((addresses[0].ssidByte >> 1) & 0x0F);
        const std::string source =
            addresses[1].call + "-" + std::to_string((addresses[1].ssidByte >> 1) & 0x0F);
        std::string info(random() % 80, ' ');
        for (char& c : info)
            c = static_cast<char>(random() % 256);
        const HeardFrame frame{destination, source, path, info, info.size()};
        ASSERT_EQ(frameBits(frame), bitByBitFrameBits(addresses, info))
            << "round " << round << " " << source << ">" << destination << "," << path;
    }
}

// A frame's own bytes of every kind, at every length across the eight-byte steps: address
// bytes (each starting with a zero bit), text, runs of ones across bytes and whole bytes
// of ones, and any byte at all, in any mixture, agree with the bit-by-bit count exactly.
TEST(FrameAirtimeBits, FromTheFramesOwnBytesAgreeWithABitByBitCount) {
    std::mt19937 random(20261215);
    const auto byteOfKind = [&random](unsigned kind) {
        const unsigned r = random();
        switch (kind) {
            case 0:  // an address byte
                return static_cast<std::uint8_t>(r << 1);
            case 1:  // text
                return static_cast<std::uint8_t>(r % 128);
            case 2:  // long runs of ones
                return static_cast<std::uint8_t>(r % 3 == 0 ? 0xFF : r % 3 == 1 ? 0xFE : 0x7F);
            default:
                return static_cast<std::uint8_t>(r);
        }
    };
    for (int round = 0; round < 5000; ++round) {
        std::vector<std::uint8_t> bytes(random() % 200);
        const unsigned frameKind = random() % 5;
        for (std::uint8_t& byte : bytes)
            byte = byteOfKind(frameKind < 4 ? frameKind : random() % 4);
        const std::string frame(bytes.begin(), bytes.end());
        ASSERT_EQ(rawFrameBits(frame), bitByBitRawBits(bytes)) << "round " << round;
        ASSERT_DOUBLE_EQ(rawFrameAirtimeSeconds(frame, 1200), bitByBitRawBits(bytes) / 1200);
    }
}

}  // namespace
}  // namespace bremora
