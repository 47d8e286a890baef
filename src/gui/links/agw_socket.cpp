#include "gui/links/agw_socket.h"

#include <QElapsedTimer>

#include "gui/program/latin1.h"

namespace bremora::gui {

AgwSocket::AgwSocket(QObject* parent) : QObject(parent) {
    socket_.setReadBufferSize(kReadBufferBytes);
    nextSlice_.setSingleShot(true);
    nextSlice_.setInterval(0);
    connect(&nextSlice_, &QTimer::timeout, this, &AgwSocket::readSlice);
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        if (handlers_.connected)
            handlers_.connected();
    });
    connect(&socket_, &QTcpSocket::readyRead, this, &AgwSocket::readSlice);
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (handlers_.error)
            handlers_.error(singleByte(socket_.errorString()));
    });
}

void AgwSocket::readSlice() {
    QElapsedTimer slice;
    slice.start();
    // A handler that drops the connection also empties the socket's buffer.
    while (socket_.bytesAvailable() > 0) {
        const qint64 read = socket_.read(raw_.data(), kBlockBytes);
        if (read <= 0)
            break;
        block_.assign(raw_.data(), static_cast<std::size_t>(read));
        if (handlers_.dataArrived)
            handlers_.dataArrived(block_);
        if (slice.elapsed() >= kSliceMs)
            break;
    }
    if (socket_.bytesAvailable() > 0)
        nextSlice_.start();
}

void AgwSocket::close() {
    // abort() discards what is queued and reports no error for the dropped link.
    nextSlice_.stop();
    socket_.abort();
}

void AgwSocket::connectTo(const std::string& host, std::uint16_t port) {
    socket_.connectToHost(latin1(host), port);
}

bool AgwSocket::isConnected() const {
    return socket_.state() == QAbstractSocket::ConnectedState;
}

void AgwSocket::send(const std::string& bytes) {
    socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

}  // namespace bremora::gui
