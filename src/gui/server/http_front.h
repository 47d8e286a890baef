#pragma once
// Qt's HTTP server as the status server sees it: it reads the requests from the
// connections of a listener and hands each one on. It lives in its own module, opened
// when the first client comes (see module_loader.h): Qt's HTTP server and the
// WebSockets library it brings cost every station memory and start-up time, and most
// are never asked.
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <string_view>

namespace bremora::gui {

class HttpFront {
  public:
    struct Request {
        // "GET", "HEAD", or "OTHER" for every other method.
        std::string_view method;
        // The path as it came, percent-encoded.
        std::string_view path;
        // False when the client asked the connection closed after the answer.
        bool keepAlive = true;
    };
    // Writes the whole answer to the socket; called on the listener's thread.
    using Answer = std::function<void(const Request&, QTcpSocket*)>;

    virtual ~HttpFront() = default;
    // Reads the connections `listener` hands on from now on.
    virtual void bind(QTcpServer* listener) = 0;
};

// The module's one function: a front that answers every request through `answer`.
using MakeHttpFront = HttpFront* (*)(HttpFront::Answer answer);
inline constexpr const char* kHttpFrontModule = "bremora_status_http";
inline constexpr const char* kMakeHttpFront = "bremoraMakeHttpFront";

}  // namespace bremora::gui
