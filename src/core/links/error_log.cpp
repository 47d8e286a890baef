#include "core/links/error_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>

#include "core/util/file_access.h"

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

// The count that a repeated entry carries, at its longest.
constexpr std::size_t kLongestCount = sizeof " (18446744073709551615 times)";

struct LastLine {
    off_t start = 0;
    std::uint64_t times = 0;  // 0 when it is not the entry
};

// The log's last line, when it is `entry` as written once or with its count.
LastLine lastLineOf(int fd, std::string_view entry) {
    struct stat file {};
    if (::fstat(fd, &file) != 0)
        return {};
    const std::size_t longest = entry.size() + kLongestCount + kLineEnd.size();
    const auto tailSize = static_cast<std::size_t>(std::min<off_t>(file.st_size, longest + 2));
    std::string tail(tailSize, '\0');
    const off_t tailStart = file.st_size - static_cast<off_t>(tailSize);
    if (::pread(fd, tail.data(), tailSize, tailStart) != static_cast<ssize_t>(tailSize))
        return {};
    if (!tail.ends_with(kLineEnd))
        return {};
    tail.resize(tail.size() - kLineEnd.size());
    const std::size_t before = tail.rfind(kLineEnd);
    std::size_t lineStart = 0;
    if (before != std::string::npos)
        lineStart = before + kLineEnd.size();
    else if (tailStart != 0)
        return {};  // longer than any entry that could match
    std::string_view line = std::string_view(tail).substr(lineStart);
    if (!line.starts_with(entry))
        return {};
    line.remove_prefix(entry.size());
    std::uint64_t times = 1;
    if (!line.empty()) {
        constexpr std::string_view kOpen = " (", kClose = " times)";
        if (!line.starts_with(kOpen) || !line.ends_with(kClose))
            return {};
        // Written as this code writes it: the new count's line is never the shorter.
        const std::string_view digits =
            line.substr(kOpen.size(), line.size() - kOpen.size() - kClose.size());
        if (digits.starts_with('0'))
            return {};
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), times);
        if (error != std::errc() || end != digits.data() + digits.size() || times < 2 ||
            times == std::numeric_limits<std::uint64_t>::max()) {
            return {};
        }
    }
    return {tailStart + static_cast<off_t>(lineStart), times};
}

bool writeAllAt(int fd, std::string_view bytes, off_t at) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
        at += written;
    }
    return true;
}

// The entry as a new last line, or, when the last line is the same entry, that line with
// its count raised: a link that fails the same way every 30 s for a day leaves one line.
// The counted line is never shorter than the line it replaces, so it is written over it.
void writeEntry(int fd, const std::string& entry) {
    const LastLine last = lastLineOf(fd, entry);
    if (last.times > 0) {
        const std::string counted =
            entry + " (" + std::to_string(last.times + 1) + " times)" + std::string(kLineEnd);
        writeAllAt(fd, counted, last.start);
        return;
    }
    struct stat file {};
    if (::fstat(fd, &file) == 0)
        writeAllAt(fd, entry + std::string(kLineEnd), file.st_size);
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
void appendEntry(const fs::path& programFolder, const std::string& message, std::string_view link,
                 const std::string* frameData) {
    try {
        std::string entry = '"' + escapeLogText(message);
        if (frameData != nullptr) {
            entry += ": ";
            entry += escapeLogText(link);
            entry += " frame: ";
            entry += escapeLogText(*frameData);
        }
        entry += '"';
        const fs::path log = programFolder / "corvel32.err";
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(log, ec);
        if (!ec && size + entry.size() + kLongestCount > kErrorLogLimit)
            dropOlderHalf(log, programFolder / "corvel32.tmp");
        const int fd = ::open(log.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return;
        writeEntry(fd, entry);
        ::close(fd);
    } catch (...) {
        // The log is the last resort for reporting; a failure here has nowhere to go.
    }
}

}  // namespace

void appendErrorLog(const fs::path& programFolder, const std::string& message,
                    std::string_view link, const std::string& frameData) {
    appendEntry(programFolder, message, link, &frameData);
}

void appendErrorLog(const fs::path& programFolder, const std::string& message) {
    appendEntry(programFolder, message, {}, nullptr);
}

}  // namespace bremora
