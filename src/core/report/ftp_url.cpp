/*
 * Builds the FTP upload URL from the host, directory and remote name of a WebUpload. A host with
 * any character outside a small set is refused, and every directory part and the name are
 * percent-encoded, so no '@', scheme or stray slash can come through from the settings.
 */
#include "core/report/ftp_url.h"

#include <algorithm>
#include <string_view>

#include "core/util/text.h"

namespace bremora {

namespace {

bool isAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c);
}

bool isPlainHost(std::string_view host) {
    if (host.empty())
        return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return isAsciiLetterOrDigit(c) || c == '.' || c == '-' || c == '_' || c == ':' ||
               c == '[' || c == ']';
    });
}

// Every byte but the unreserved characters as %XX.
void appendEscaped(std::string& url, std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : text) {
        if (isAsciiLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            url += c;
        } else {
            // The cast to unsigned keeps bytes above 127 from turning negative, so both nibbles
            // index the table at 0..15: a blank, 0x20, becomes %20.
            const auto byte = static_cast<unsigned char>(c);
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0x0F];
        }
    }
}

}  // namespace

std::optional<std::string> ftpUploadUrl(const WebUpload& upload) {
    if (!isPlainHost(upload.host) || upload.remoteName.empty())
        return std::nullopt;
    std::string url = "ftp://" + upload.host + "/";
    std::string_view directory = upload.directory;
    if (!directory.empty() && directory.front() == '/')
        url += "%2F";
    while (!directory.empty()) {
        // npos is clamped to the size, so a last part without a trailing slash is taken whole.
        const std::size_t slash = std::min(directory.find('/'), directory.size());
        const std::string_view part = directory.substr(0, slash);
        // Empty parts from a doubled or trailing slash are dropped: "/pub//www/" gives
        // %2Fpub/www/.
        if (!part.empty()) {
            appendEscaped(url, part);
            url += '/';
        }
        directory.remove_prefix(std::min(slash + 1, directory.size()));
    }
    appendEscaped(url, upload.remoteName);
    return url;
}

}  // namespace bremora
