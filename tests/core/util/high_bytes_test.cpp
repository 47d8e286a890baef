// Bytes 0x80-0xFF through every reader of outside input. A `char` is signed on x86-64 and
// unsigned on arm64 (the Raspberry Pi), so a comparison, shift or table look-up of such a
// byte held in a `char` can read differently on the two: each reader must give one answer
// on both, the one written here.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/config/password_scramble.h"
#include "core/config/settings.h"
#include "core/config/settings_reader.h"
#include "core/decode/agw_decoder.h"
#include "core/decode/ax25_frame.h"
#include "core/decode/ax25_monitor_text.h"
#include "core/history/history_csv.h"
#include "core/links/kiss_deframer.h"
#include "core/map/calibration_file.h"
#include "support/ax25_bytes.h"

namespace bremora {
namespace {

using testing::ax25FrameBytes;

std::string hex(unsigned byte) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

// What a reader makes of an input holding the byte, as text, and what it must make of it.
struct HighByteCase {
    const char* reader;
    std::function<std::string(char byte)> read;
    std::function<std::string(char byte)> expected;
};

std::string monitorTextInfo(const std::string& info) {
    const std::string text =
        " 1:Fm G4ABC-9 To APRS Via WIDE1-1* <UI pid=F0 Len=" + std::to_string(info.size()) +
        " >[12:00:00]\r" + info + "\r";
    const auto packet = decodeRXAGW(text);
    if (!packet)
        return "not read";
    return "[" + packet->source + "] via " + packet->path + ": " + packet->info;
}

// The information field, the control and PID bytes of a UI frame holding the byte.
std::string ax25Fields(char byte) {
    const std::string info = std::string("!5241.00N/00230.00W-") + byte;
    std::string bytes =
        ax25FrameBytes({"APRS"}, {"G4ABC", 9}, {{"WIDE1", 1, true}}, 0x03, 0xF0, info);
    Ax25Frame frame;
    if (decodeAx25Frame(bytes, frame) != Ax25Error::None)
        return "not read";
    std::string out = std::string(frame.info) + " pid " + hex(frame.pid);
    bytes[3 * 7] = byte;  // the control byte, after three addresses
    if (decodeAx25Frame(bytes, frame) != Ax25Error::None)
        return out + ", control refused";
    return out + ", control " + hex(frame.control);
}

// The byte as the first character of the source callsign: a character shifted left one
// bit, so only even bytes from 0x82 ('A') to 0xB4 ('Z') are characters at all.
std::string ax25Callsign(char byte) {
    std::string bytes = ax25FrameBytes({"APRS"}, {"G4ABC", 9}, {}, 0x03, 0xF0, ">");
    bytes[7] = byte;
    Ax25Frame frame;
    const Ax25Error error = decodeAx25Frame(bytes, frame);
    if (error != Ax25Error::None)
        return std::string(ax25ErrorText(error));
    return std::string(frame.source.callsign());
}

std::string expectedAx25Callsign(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    const char c = static_cast<char>(code >> 1);
    if ((code & 1) == 0 && c >= 'A' && c <= 'Z')
        return std::string(1, c) + "4ABC";
    return std::string(ax25ErrorText(Ax25Error::BadCallsign));
}

// The byte in the SSID byte of a digipeater: the SSID is bits 1-4, the H bit the top bit.
std::string ax25Ssid(char byte) {
    std::string bytes = ax25FrameBytes({"APRS"}, {"G4ABC", 9}, {{"WIDE1", 1}}, 0x03, 0xF0, ">");
    bytes[3 * 7 - 1] = static_cast<char>(byte | 0x01);  // still the last address
    Ax25Frame frame;
    if (decodeAx25Frame(bytes, frame) != Ax25Error::None)
        return "not read";
    const Ax25Address& digipeater = frame.digipeaters[0];
    return std::to_string(digipeater.ssid) + (digipeater.hBit ? " repeated" : " not repeated");
}

// The byte raw from the air into the engine's monitor text and read back from it.
std::string rawFrameMonitorText(char byte) {
    const std::string info = std::string("=5241.00N/00230.00W#") + byte + "PHG";
    const std::string bytes =
        ax25FrameBytes({"APRS"}, {"G4ABC", 9}, {{"WIDE1", 1, true}}, 0x03, 0xF0, info);
    Ax25Frame frame;
    if (decodeAx25Frame(bytes, frame) != Ax25Error::None)
        return "not read";
    std::string text;
    ax25MonitorText(frame, 0, {2026, 12, 13, 12, 0, 30}, text);
    const auto packet = decodeRXAGW(text);
    return packet ? packet->info : "monitor text not read";
}

std::string kissFrames(const std::string& stream) {
    KissDeframer deframer;
    std::string out;
    deframer.feed(stream, [&](const KissFrame& frame) {
        out += "[" + std::to_string(frame.port) + "/" + std::to_string(frame.command) + " " +
               std::string(frame.data) + "]";
    });
    return out;
}

std::string kissData(char byte) {
    std::string stream;
    appendKissDataFrame(stream, 3, std::string("A") + byte + "Z");
    return kissFrames(stream);
}

// The byte as the frame's type byte: port in the high nibble, command in the low one.
std::string kissType(char byte) {
    return kissFrames(std::string("\xC0") + byte + "DATA\xC0");
}

std::string expectedKissType(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    if (byte == kKissFend)
        return "[4/4 ATA]";  // FEND FEND is filler: "D" is the type byte
    if (byte == kKissFesc)
        return "[4/4 ATA]";  // a sender's error: FESC D keeps the D
    return "[" + std::to_string(code >> 4) + "/" + std::to_string(code & 0x0F) + " DATA]";
}

std::string settingsRead(char byte) {
    PasswordScramble scramble;
    scramble.fillScrambleTable();
    const std::string value = std::string("G4") + byte + "B";
    const std::string text =
        "CALLSIGN=" + value + "\r\nPROBE_PHGR=PHG5030" + byte + "\r\nMON_ON_PORT=2" + byte +
        "\r\nFTP_PASSWORD=" + scramble.encrypt("pw" + std::string(1, byte) + "x") + "\r\n";
    Settings settings;
    readSettingsText(text, settings, scramble);
    return settings.CALLSIGN + " " + settings.PROBE_PHGR + " " +
           std::to_string(settings.MON_ON_PORT) + " " + settings.FTP_PASSWORD;
}

std::string calibrationRead(char byte) {
    const auto information =
        readCalibrationText(std::string("53.00.0") + byte +
                            "n,003.00.00w,52.00.00N,001.00.00W,Kestrel " + byte + "Bay\r\n");
    if (!information)
        return "not read";
    return information->topLatitude + " " + information->leftLongitude + " " + information->title;
}

std::string csvRead(char byte) {
    const std::string text = std::string("10:00,3,G4AB") + byte +
                             ",1,0.50,1,2,3,4,5,6,7,8,9\r\n"
                             "10:01,3" +
                             byte + ",G4ABC,1,0.50,1,2,3,4,5,6,7,8,9\r\n";
    const DayCsvRead read = readDayCsv(text, DateTime{2025, 1, 2, 0, 0, 0});
    std::string out = std::to_string(read.rows.size()) + " rows, " +
                      std::to_string(read.skippedLines) + " skipped";
    for (const HistoryRow& row : read.rows)
        out += ", " + row.topUser + " " + std::to_string(row.busyHundredthsPercent);
    return out;
}

std::vector<HighByteCase> cases() {
    return {
        {"monitor text information field",
         [](char b) { return monitorTextInfo(std::string("!5241.00N/00230.00W-") + b + "x"); },
         [](char b) {
             return "[G4ABC-9 ] via WIDE1-1*: !5241.00N/00230.00W-" + std::string(1, b) + "x";
         }},
        {"AX.25 information field, control and PID", ax25Fields,
         [](char b) {
             return "!5241.00N/00230.00W-" + std::string(1, b) + " pid F0, control " +
                    hex(static_cast<unsigned char>(b));
         }},
        {"AX.25 callsign byte", ax25Callsign, expectedAx25Callsign},
        {"AX.25 SSID byte", ax25Ssid,
         [](char b) {
             const auto code = static_cast<unsigned char>(b);
             return std::to_string((code >> 1) & 0x0F) + " repeated";
         }},
        {"raw frame through the monitor text", rawFrameMonitorText,
         [](char b) { return "=5241.00N/00230.00W#" + std::string(1, b) + "PHG"; }},
        {"KISS data byte", kissData, [](char b) { return "[3/0 A" + std::string(1, b) + "Z]"; }},
        {"KISS type byte", kissType, expectedKissType},
        {"settings", settingsRead,
         [](char b) {
             return "G4" + std::string(1, b) + "B PHG5030" + std::string(1, b) + " -1 pw" +
                    std::string(1, b) + "x";
         }},
        {"map calibration", calibrationRead,
         [](char b) {
             return "53.00.0" + std::string(1, b) + "N 003.00.00W Kestrel " + std::string(1, b) +
                    "Bay";
         }},
        {"day CSV import", csvRead,
         [](char b) { return "1 rows, 1 skipped, G4AB" + std::string(1, b) + " 50"; }},
    };
}

TEST(HighBytes, EveryReaderReadsThemAlikeOnEveryMachine) {
    for (const HighByteCase& c : cases()) {
        for (unsigned code = 0x80; code <= 0xFF; ++code) {
            const char byte = static_cast<char>(code);
            EXPECT_EQ(c.read(byte), c.expected(byte)) << c.reader << ", byte 0x" << hex(code);
        }
    }
}

}  // namespace
}  // namespace bremora
