#include "core/links/error_log.h"

#include <fstream>

#include "core/config/file_access.h"

namespace bremora {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Keeps the newer half of the log, cut at the start of an entry.
void dropOlderHalf(const fs::path& log, const fs::path& temporary) {
    std::string text;
    if (!readFileBytes(log, text).empty())
        return;
    std::size_t from = text.size() - std::min<std::size_t>(text.size(), kErrorLogLimit / 2);
    if (from > 0) {
        const std::size_t lineEnd = text.find(kLineEnd, from - 1);
        from = lineEnd == std::string::npos ? text.size() : lineEnd + kLineEnd.size();
    }
    replaceFilePrivately(log, temporary, std::string_view(text).substr(from));
}

}  // namespace

std::string escapeLogText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\0':
                out += "\\0";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    out += "\\x";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0x0F];
                } else {
                    out += c;
                }
        }
    }
    return out;
}

namespace {

// `frameData` null for a failure that is no frame's.
void appendEntry(const fs::path& programFolder, const std::string& message,
                 const std::string* frameData) {
    try {
        std::string entry = '"' + escapeLogText(message);
        if (frameData != nullptr)
            entry += "AGW-Winsock error:" + escapeLogText(*frameData);
        entry += '"';
        entry += kLineEnd;
        const fs::path log = programFolder / "corvel32.err";
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(log, ec);
        if (!ec && size + entry.size() > kErrorLogLimit)
            dropOlderHalf(log, programFolder / "corvel32.tmp");
        std::ofstream out(log, std::ios::binary | std::ios::app);
        if (!out)
            return;
        out << entry;
    } catch (...) {
        // The log is the last resort for reporting; a failure here has nowhere to go.
    }
}

}  // namespace

void appendErrorLog(const fs::path& programFolder, const std::string& message,
                    const std::string& frameData) {
    appendEntry(programFolder, message, &frameData);
}

void appendErrorLog(const fs::path& programFolder, const std::string& message) {
    appendEntry(programFolder, message, nullptr);
}

}  // namespace bremora
