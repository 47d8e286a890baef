#include "core/app/headless_view.h"

#include "core/links/agw_receive.h"
#include "core/network/station_check.h"
#include "core/util/date_time.h"

namespace bremora {

namespace {

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

std::string printableLogLine(std::string_view latin1) {
    while (!latin1.empty() && isLineBreak(latin1.back()))
        latin1.remove_suffix(1);
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(latin1.size());
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (isLineBreak(c)) {
            out += ' ';
        } else if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0)) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else if (byte < 0x80) {
            out += c;
        } else {
            // Latin-1 above the C1 controls, as two bytes of UTF-8.
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

bool isBinaryText(std::string_view latin1) {
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte > 0x20 && byte < 0x7F) || byte > 0xA0)
            return false;
    }
    return true;
}

HeadlessView::HeadlessView(const Clock& clock, std::ostream& log,
                           std::function<void(bool)> lampTimer)
    : clock_(clock), log_(log), lampTimer_(std::move(lampTimer)) {}

void HeadlessView::setStatus(const std::string& text) {
    if (anyStatus_ && text == lastStatus_)
        return;
    anyStatus_ = true;
    lastStatus_ = text;
    // The engine's binary replies are no text for the log.
    if (isBinaryText(text))
        return;
    writeLine(text);
}

void HeadlessView::showEnginePorts(std::string_view answer, const std::string& statusText) {
    anyStatus_ = true;
    lastStatus_ = statusText;
    writeLine(enginePortsText(answer));
}

void HeadlessView::showMessage(const std::string& text) {
    writeLine(text);
}

void HeadlessView::writeLine(const std::string& text) {
    log_ << formatDateTime(clock_.now()) << ' ' << printableLogLine(text) << '\n' << std::flush;
    // A log that cannot be written (its reader gone, a full disk) loses this line only:
    // the station runs on, and the next line is tried afresh.
    if (!log_)
        log_.clear();
}

void HeadlessView::setLastingStatus(const std::string& text) {
    lastStatus_ = text;
    anyStatus_ = true;
    showMessage(text);
}

void HeadlessView::offerSetup(std::string_view) {
    showMessage(std::string(kFirstStartHeadlessNote));
}

void HeadlessView::setLampTimerRunning(bool running) {
    if (lampTimer_)
        lampTimer_(running);
}

}  // namespace bremora
