/*
 * Holds the HTTP pieces of the status server. answerFor chooses the status and resource for a
 * method and path, and reasonPhrase and appendAnswerHead write the answer head. RequestHeadGuard
 * follows each connection's incoming bytes, and parseStatusListen with statusListenFailedText turn
 * the listen setting into an address or a message.
 */
#include "core/status/status_requests.h"

#include "core/status/status_text.h"
#include "core/util/bridge_address.h"

namespace bremora {

StatusAnswer answerFor(std::string_view method, std::string_view path) {
    StatusAnswer answer;
    // A 405 returns with resource None; appendAnswerHead then adds the Allow header.
    if (method != "GET" && method != "HEAD") {
        answer.status = 405;
        return answer;
    }
    // HEAD keeps the resource and status of GET and only drops the body.
    answer.withBody = method == "GET";
    if (path == "/" || path == "/index.html")
        answer.resource = StatusResource::Page;
    else if (path == "/metrics")
        answer.resource = StatusResource::Metrics;
    else if (path == "/status.json")
        answer.resource = StatusResource::Json;
    answer.status = answer.resource == StatusResource::None ? 404 : 200;
    return answer;
}

std::string_view reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 431:
            return "Request Header Fields Too Large";
        case 503:
            return "Service Unavailable";
        default:
            return "Error";
    }
}

void appendAnswerHead(std::string& out, int status, std::string_view contentType,
                      std::size_t contentLength, bool keepAlive) {
    out += "HTTP/1.1 ";
    appendNumber(out, status);
    out += ' ';
    out += reasonPhrase(status);
    out += "\r\nContent-Type: ";
    out += contentType;
    out += "\r\nContent-Length: ";
    appendNumber(out, static_cast<std::uint64_t>(contentLength));
    if (status == 405)
        out += "\r\nAllow: GET, HEAD";
    out +=
        "\r\nCache-Control: no-store"
        "\r\nX-Content-Type-Options: nosniff"
        "\r\nX-Frame-Options: DENY"
        "\r\nContent-Security-Policy: default-src 'none'; connect-src 'self'; "
        "script-src 'unsafe-inline'; style-src 'unsafe-inline'; frame-ancestors 'none'"
        "\r\nConnection: ";
    out += keepAlive ? "keep-alive" : "close";
    out += "\r\n\r\n";
}

bool RequestHeadGuard::take(std::string_view bytes) {
    if (broken_)
        return false;
    constexpr std::string_view kUpgrade = "upgrade:";
    // Example: "GET / HTTP/1.1\r\n\r\n" counts 17 bytes before the second line feed resets the
    // count to 0 without counting itself, so requestOpen is false between requests.
    for (const char c : bytes) {
        if (c == '\n') {
            // Each line starts a fresh match of "upgrade:"; carriage returns break neither the run
            // of line feeds nor the match.
            upgradeMatched_ = 0;
            if (++lineFeeds_ == 2) {
                headBytes_ = 0;
                lineFeeds_ = 0;
                continue;
            }
        } else if (c != '\r') {
            lineFeeds_ = 0;
            if (upgradeMatched_ >= 0) {
                // The match ignores case and must start at the first character of the line; the
                // first mismatch sets -1 and ends the check for that line.
                const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                upgradeMatched_ = lower == kUpgrade[static_cast<std::size_t>(upgradeMatched_)]
                                      ? upgradeMatched_ + 1
                                      : -1;
                if (upgradeMatched_ == static_cast<int>(kUpgrade.size()))
                    broken_ = upgradeAsked_ = true;
            }
        }
        // Bytes are counted since the last head end, so kMaxRequestHeadBytes applies to each
        // request head of a kept connection, not to the connection as a whole.
        if (broken_ || ++headBytes_ > kMaxRequestHeadBytes) {
            broken_ = true;
            return false;
        }
    }
    return true;
}

StatusListen parseStatusListen(std::string_view text) {
    StatusListen listen;
    // Empty, or only blanks and tabs: off, with no error.
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return listen;
    const auto address = parseBridgeAddress(text);
    if (!address) {
        listen.error = "STATUS_LISTEN= must be host:port, like 127.0.0.1:8073";
        return listen;
    }
    listen.on = true;
    listen.host = address->host;
    listen.port = address->port;
    return listen;
}

std::string statusListenFailedText(const StatusListen& listen, std::string_view why) {
    std::string text = "Status page not served: ";
    if (!listen.error.empty())
        return text + listen.error;
    // A colon in the host is taken as IPv6 and bracketed: ::1 with port 8073 gives [::1]:8073.
    const bool ipv6 = listen.host.find(':') != std::string::npos;
    text += ipv6 ? "[" + listen.host + "]" : listen.host;
    text += ':';
    appendNumber(text, static_cast<int>(listen.port));
    // A phrase goes on from the address; a sentence of its own (the socket layer's
    // message) starts after a full stop.
    const bool sentence = !why.empty() && why.front() >= 'A' && why.front() <= 'Z';
    text += sentence ? ". " : " ";
    text += why;
    return text;
}

}  // namespace bremora
