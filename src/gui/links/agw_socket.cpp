/*
 * Wraps a QTcpSocket as the packet engine transport and passes connection, data and error events
 * to the handlers. readSlice runs on readyRead and, when a slice ends with bytes still buffered,
 * runs again from a zero-interval timer on the next event-loop turn. holdWakeUntil raises the
 * receive low-water mark with setsockopt and starts holdLimit_, whose timeout sets the mark back
 * to 1; close stops both timers and aborts the socket.
 */
#include "gui/links/agw_socket.h"

#include <sys/socket.h>

#include <QElapsedTimer>
#include <algorithm>

#include "gui/program/latin1.h"

namespace bremora::gui {

AgwSocket::AgwSocket(QObject* parent) : QObject(parent) {
    socket_.setReadBufferSize(kReadBufferBytes);
    nextSlice_.setSingleShot(true);
    nextSlice_.setInterval(0);
    connect(&nextSlice_, &QTimer::timeout, this, &AgwSocket::readSlice);
    holdLimit_.setSingleShot(true);
    holdLimit_.setInterval(kHoldMs);
    connect(&holdLimit_, &QTimer::timeout, this, [this] { setLowWater(1); });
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
        // Reads at most one block into raw_ and copies it into block_, whose capacity is reused
        // from read to read. The loop stops after kSliceMs so the window keeps running.
        const qint64 read = socket_.read(raw_.data(), kBlockBytes);
        if (read <= 0)
            break;
        block_.assign(raw_.data(), static_cast<std::size_t>(read));
        if (handlers_.dataArrived)
            handlers_.dataArrived(block_);
        if (slice.elapsed() >= kSliceMs)
            break;
    }
    // If bytes remain after a slice, the rest is read on the next event-loop turn.
    if (socket_.bytesAvailable() > 0)
        nextSlice_.start();
}

void AgwSocket::close() {
    // abort() discards what is queued and reports no error for the dropped link.
    nextSlice_.stop();
    holdLimit_.stop();
    socket_.abort();
    // A new connection starts with the system's mark.
    lowWater_ = 1;
}

void AgwSocket::holdWakeUntil(std::size_t bytes) {
    // For example, 0 becomes 1 and 10000 becomes 4096, so a hold never waits for more than one
    // block. A mark of 1 means no hold, so the limit timer is stopped.
    const auto wanted =
        static_cast<int>(std::clamp<std::size_t>(bytes, 1, static_cast<std::size_t>(kBlockBytes)));
    setLowWater(wanted);
    if (wanted > 1)
        holdLimit_.start();
    else
        holdLimit_.stop();
}

void AgwSocket::setLowWater(int bytes) {
    const qintptr descriptor = socket_.socketDescriptor();
    // The call is skipped when the mark would not change or there is no socket descriptor.
    // lowWater_ changes only when setsockopt succeeds, so a failed mark is tried again on the next
    // call.
    if (bytes == lowWater_ || descriptor < 0)
        return;
    // Without the mark the reader wakes at every byte, as it would anyway.
    if (setsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_RCVLOWAT, &bytes, sizeof bytes) ==
        0)
        lowWater_ = bytes;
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
