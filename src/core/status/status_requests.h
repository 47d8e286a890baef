#pragma once
// What the local status server answers, and the limits it holds every client to. It is
// read-only and serves three fixed resources; nothing else of the program folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace bremora {

// A request line and its headers beyond this many bytes are refused.
inline constexpr std::size_t kMaxRequestHeadBytes = 8 * 1024;
// A connection that neither sends nor takes anything for this long is closed.
inline constexpr int kStatusIdleSeconds = 10;
// A request must be whole this long after its first byte, however steadily it trickles
// in: a client that sends a byte now and then cannot hold its connection.
inline constexpr int kRequestDeadlineSeconds = 5;
// Connections served at once. When all are taken, a new one takes the place of the one
// that has waited longest without a whole request (one still coming in, or none asked
// yet); when every one is between requests of a kept connection, it is closed.
inline constexpr int kMaxStatusConnections = 32;
// Answers a client has left unread; a client that asks on without reading is dropped.
inline constexpr std::size_t kMaxUnreadAnswerBytes = 4 * 1024 * 1024;

enum class StatusResource { None, Page, Metrics, Json };

struct StatusAnswer {
    int status = 404;
    StatusResource resource = StatusResource::None;
    // HEAD: the head of the GET answer without its body.
    bool withBody = true;
};

// The answer to `method` on `path` (the query already removed): GET and HEAD of "/",
// "/metrics" and "/status.json"; 405 for any other method, 404 for any other path.
StatusAnswer answerFor(std::string_view method, std::string_view path);

// "Not Found" for 404 and so on.
std::string_view reasonPhrase(int status);

// The status line and headers of an answer, through the blank line. 405 names the
// allowed methods; every answer forbids caching, sniffing and framing, and the page
// may load nothing from elsewhere.
void appendAnswerHead(std::string& out, int status, std::string_view contentType,
                      std::size_t contentLength, bool keepAlive);

// Follows the bytes of one connection as they arrive and tells when a request line with
// its headers runs past kMaxRequestHeadBytes without the blank line that ends them.
// An "Upgrade:" header (a WebSocket, HTTP/2) is refused the same way: the server speaks
// plain HTTP/1.1 only, and Qt's server would otherwise hand the connection to a WebSocket
// server that nobody serves.
class RequestHeadGuard {
  public:
    // False once the limit is broken or an upgrade asked for; it stays broken.
    bool take(std::string_view bytes);
    // Why it refused: an upgrade asked for (400) rather than a head too long (431).
    int refusalStatus() const { return upgradeAsked_ ? 400 : 431; }
    // Whether part of a request head has come and its end not yet.
    bool requestOpen() const { return headBytes_ > 0; }

  private:
    std::size_t headBytes_ = 0;
    // Line feeds in a row, carriage returns aside; two end the head.
    int lineFeeds_ = 0;
    // Characters of "upgrade:" matched at the start of the current line; -1 once the
    // line is known to be another.
    int upgradeMatched_ = 0;
    bool broken_ = false;
    bool upgradeAsked_ = false;
};

// STATUS_LISTEN: off when blank; otherwise host:port as for UIVIEW32_BRIDGE.
struct StatusListen {
    bool on = false;
    std::string host;
    std::uint16_t port = 0;
    // Set when the text is neither blank nor host:port.
    std::string error;
};
StatusListen parseStatusListen(std::string_view text);

// The one status line of a server that could not open its port. `why` is a phrase that
// follows the address ("is in use") or a sentence of its own, starting with a capital.
std::string statusListenFailedText(const StatusListen& listen, std::string_view why);

}  // namespace bremora
