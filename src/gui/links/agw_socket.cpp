#include "gui/links/agw_socket.h"

#include <algorithm>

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
    if (readAvailable(slice) && afterRawFrame() && socket_.waitForReadyRead(kTwinWaitMs))
        readAvailable(slice);
    if (socket_.bytesAvailable() > 0)
        nextSlice_.start();
}

bool AgwSocket::readAvailable(const QElapsedTimer& slice) {
    // A handler that drops the connection also empties the socket's buffer.
    while (socket_.bytesAvailable() > 0) {
        const qint64 read = socket_.read(raw_.data(), kBlockBytes);
        if (read <= 0)
            break;
        block_.assign(raw_.data(), static_cast<std::size_t>(read));
        followFrames(block_);
        if (handlers_.dataArrived)
            handlers_.dataArrived(block_);
        if (slice.elapsed() >= kSliceMs)
            return false;
    }
    return true;
}

void AgwSocket::followFrames(std::string_view bytes) {
    while (!bytes.empty()) {
        if (dataLeft_ > 0) {
            const std::size_t skipped =
                static_cast<std::size_t>(std::min<std::uint64_t>(dataLeft_, bytes.size()));
            dataLeft_ -= skipped;
            bytes.remove_prefix(skipped);
            continue;
        }
        const std::size_t taken = std::min(kAgwHeaderSize - headerHave_, bytes.size());
        std::copy_n(bytes.data(), taken, header_.data() + headerHave_);
        headerHave_ += taken;
        bytes.remove_prefix(taken);
        if (headerHave_ < kAgwHeaderSize)
            break;
        // The kind at byte 4, the data length little-endian at bytes 28 to 31.
        headerHave_ = 0;
        frameKind_ = header_[4];
        dataLeft_ = 0;
        for (int i = 3; i >= 0; --i)
            dataLeft_ = dataLeft_ << 8 | static_cast<unsigned char>(header_[28 + i]);
    }
}

void AgwSocket::close() {
    // abort() discards what is queued and reports no error for the dropped link.
    nextSlice_.stop();
    socket_.abort();
    forgetFrames();
}

void AgwSocket::forgetFrames() {
    headerHave_ = 0;
    dataLeft_ = 0;
    frameKind_ = 0;
}

void AgwSocket::connectTo(const std::string& host, std::uint16_t port) {
    forgetFrames();
    socket_.connectToHost(latin1(host), port);
}

bool AgwSocket::isConnected() const {
    return socket_.state() == QAbstractSocket::ConnectedState;
}

void AgwSocket::send(const std::string& bytes) {
    socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

}  // namespace bremora::gui
