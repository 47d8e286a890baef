/*
 * Adapts a QTcpSocket to AgwTransport: connectTo, send and close act on the socket, and its
 * connected, readyRead and errorOccurred signals go to whichever handlers setHandlers last stored,
 * each one optional.
 */
#include "gui/agw_socket.h"

namespace bremora::gui {

AgwSocket::AgwSocket(QObject* parent) : QObject(parent) {
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        if (handlers_.connected)
            handlers_.connected();
    });
    connect(&socket_, &QTcpSocket::readyRead, this, [this] {
        // All the bytes waiting are passed on as one string, with no regard to frame boundaries,
        // so a frame may arrive split, or several may arrive together.
        const QByteArray block = socket_.readAll();
        if (handlers_.dataArrived) {
            handlers_.dataArrived(
                std::string(block.constData(), static_cast<std::size_t>(block.size())));
        }
    });
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (handlers_.error)
            handlers_.error();
    });
}

void AgwSocket::close() {
    // abort() discards what is queued and reports no error for the dropped link.
    socket_.abort();
}

void AgwSocket::connectTo(const std::string& host, std::uint16_t port) {
    // The host name is read as Latin-1 bytes.
    socket_.connectToHost(QString::fromLatin1(host.data(), static_cast<qsizetype>(host.size())),
                          port);
}

bool AgwSocket::isConnected() const {
    return socket_.state() == QAbstractSocket::ConnectedState;
}

void AgwSocket::send(const std::string& bytes) {
    socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

}  // namespace bremora::gui
