#pragma once
// A plain HTTP client for the status server's tests, on the event loop that the server
// runs on too: it writes exactly what it is given, so hostile requests can be made.
#include <QByteArray>
#include <cstdint>
#include <string>

namespace bremora::testing {

struct HttpReply {
    bool complete = false;  // the server closed the connection within the time
    int status = 0;         // 0 when no status line came
    std::string head;
    std::string body;
};

// Sends `request` to 127.0.0.1:`port` and reads until the server closes the connection.
HttpReply sendRaw(std::uint16_t port, const QByteArray& request, int timeoutMs = 10000);

// GET (or another `method`) of `path` with "Connection: close".
HttpReply httpRequest(std::uint16_t port, const std::string& method, const std::string& path);

}  // namespace bremora::testing
