/*
 * Sends a raw HTTP request to a loopback port and collects bytes until the server closes the
 * connection or fails. What arrived is then split into head, body and status. httpRequest builds
 * the request line with "Connection: close", so the server's close marks the end of the reply.
 */
#include "peer/http_client.h"

#include <QTcpSocket>

#include "peer/direwolf_peer.h"

namespace bremora::testing {

HttpReply sendRaw(std::uint16_t port, const QByteArray& request, int timeoutMs) {
    QTcpSocket socket;
    QByteArray received;
    bool closed = false;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { received += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, [&] { closed = true; });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, [&] { closed = true; });
    socket.connectToHost(QHostAddress::LocalHost, port);
    // On a connection error the request is never written; `closed` is then already true, which
    // makes `complete` true with nothing received.
    if (waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState || closed; },
                5000) &&
        !closed) {
        socket.write(request);
    }
    HttpReply reply;
    // Only a close or error within timeoutMs counts as complete.
    reply.complete = waitFor([&] { return closed; }, timeoutMs);
    received += socket.readAll();
    const std::string text = received.toStdString();
    const std::size_t end = text.find("\r\n\r\n");
    // Without a blank line, `end` is npos, so the head holds all the text and the body stays
    // empty.
    reply.head = text.substr(0, end);
    if (end != std::string::npos)
        reply.body = text.substr(end + 4);
    // "HTTP/1.1 404 Not Found" gives characters 9 to 11, "404"; any other start leaves HttpReply's
    // default status.
    if (text.rfind("HTTP/1.1 ", 0) == 0 && text.size() >= 12)
        reply.status = std::stoi(text.substr(9, 3));
    return reply;
}

HttpReply httpRequest(std::uint16_t port, const std::string& method, const std::string& path) {
    return sendRaw(port, QByteArray::fromStdString(method + " " + path +
                                                   " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                   "Connection: close\r\n\r\n"));
}

}  // namespace bremora::testing
