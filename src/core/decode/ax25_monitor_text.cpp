#include "core/decode/ax25_monitor_text.h"

#include <charconv>

namespace bremora {

namespace {

void appendNumber(std::string& text, unsigned number) {
    char digits[12];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    text.append(digits, end);
}

void appendTwoDigits(std::string& text, int number) {
    text.push_back(static_cast<char>('0' + number / 10 % 10));
    text.push_back(static_cast<char>('0' + number % 10));
}

void appendHexByte(std::string& text, unsigned byte) {
    constexpr char kHex[] = "0123456789ABCDEF";
    text.push_back(kHex[(byte >> 4) & 0x0F]);
    text.push_back(kHex[byte & 0x0F]);
}

// "N0CALL-1"; SSID 0 is not written.
void appendAddress(std::string& text, const Ax25Address& address) {
    text.append(address.callsign());
    if (address.ssid != 0) {
        text.push_back('-');
        appendNumber(text, address.ssid);
    }
}

}  // namespace

void ax25MonitorText(const Ax25Frame& frame, unsigned portIndex, const DateTime& heard,
                     std::string& text) {
    text.clear();
    text.push_back(' ');
    appendNumber(text, portIndex + 1);
    text.append(":Fm ");
    appendAddress(text, frame.source);
    text.append(" To ");
    appendAddress(text, frame.destination);
    for (std::size_t i = 0; i < frame.digipeaterCount; ++i) {
        text.append(i == 0 ? " Via " : ",");
        appendAddress(text, frame.digipeaters[i]);
        if (frame.digipeaters[i].hBit)
            text.push_back('*');
    }
    text.append(" <UI pid=");
    appendHexByte(text, frame.pid);
    text.append(" Len=");
    appendNumber(text, static_cast<unsigned>(frame.info.size()));
    text.append(frame.pollFinal() ? " PF=1 >[" : " PF=0 >[");
    appendTwoDigits(text, heard.hour);
    text.push_back(':');
    appendTwoDigits(text, heard.minute);
    text.push_back(':');
    appendTwoDigits(text, heard.second);
    text.append("]\r");
    text.append(frame.info);
    text.push_back('\r');
}

}  // namespace bremora
