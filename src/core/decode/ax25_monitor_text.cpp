/*
 * Writes a heard UI frame as an engine's monitor text into the caller's string. appendHeader
 * builds the header line from a HeardFrame, and ax25MonitorText adds the information field after
 * it. The Ax25Frame overload first reads the frame into a HeardFrame through RawHeardFrame.
 * ax25MonitorHeader keeps only the header, with its front cut as a decoder cuts a "U" frame's
 * text.
 */
#include "core/decode/ax25_monitor_text.h"

#include <charconv>

#include "core/decode/raw_heard_frame.h"

namespace bremora {

namespace {

void appendNumber(std::string& text, unsigned number) {
    char digits[12];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    text.append(digits, end);
}

void appendTwoDigits(std::string& text, int number) {
    // Only the last two digits are written, with a leading zero: hour 7 gives "07".
    text.push_back(static_cast<char>('0' + number / 10 % 10));
    text.push_back(static_cast<char>('0' + number % 10));
}

void appendHexByte(std::string& text, unsigned byte) {
    constexpr char kHex[] = "0123456789ABCDEF";
    text.push_back(kHex[(byte >> 4) & 0x0F]);
    text.push_back(kHex[byte & 0x0F]);
}

void appendHeader(const HeardFrame& frame, const DateTime& heard, std::string& text) {
    text.push_back(' ');
    // Port index 0 is shown as port 1.
    appendNumber(text, frame.port + 1);
    text.append(":Fm ");
    text.append(frame.source);
    text.append(" To ");
    text.append(frame.destination);
    if (!frame.digipeaters.empty()) {
        text.append(" Via ");
        text.append(frame.digipeaters);
    }
    text.append(" <UI pid=");
    appendHexByte(text, frame.pid);
    text.append(" Len=");
    appendNumber(text, static_cast<unsigned>(frame.infoField.size()));
    text.append(frame.pollFinal ? " PF=1 >[" : " PF=0 >[");
    appendTwoDigits(text, heard.hour);
    text.push_back(':');
    appendTwoDigits(text, heard.minute);
    text.push_back(':');
    appendTwoDigits(text, heard.second);
    text.append("]\r");
}

}  // namespace

void ax25MonitorText(const HeardFrame& frame, const DateTime& heard, std::string& text) {
    text.clear();
    appendHeader(frame, heard, text);
    text.append(frame.infoField);
    text.push_back('\r');
}

void ax25MonitorText(const Ax25Frame& frame, unsigned portIndex, const DateTime& heard,
                     std::string& text) {
    // `read` points into `reader`, so both must live until the texts are copied into `text`.
    RawHeardFrame reader;
    HeardFrame read;
    reader.read(frame, portIndex, read);
    ax25MonitorText(read, heard, text);
}

void ax25MonitorHeader(const HeardFrame& frame, const DateTime& heard, std::string& text) {
    text.clear();
    appendHeader(frame, heard, text);
    // " 1:Fm" leaves "m", " 2:Fm" "Fm", " 20:Fm" ":Fm", as the monitor text decoder cuts.
    std::size_t cut = 1;
    // For port 12, '1' makes cut 2, and erasing " 12:" leaves "Fm".
    if (text[cut] == '0' || text[cut] == '1')
        ++cut;
    text.erase(0, cut + 2);
}

}  // namespace bremora
