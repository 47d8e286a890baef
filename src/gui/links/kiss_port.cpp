/*
 * Carries KISS bytes over either a TCP socket or a serial line made by a module loaded on demand.
 * Open, data and failure events go to the handlers, normally the ones serve() binds to a KissLink.
 * Failures and serial opens are delivered through zero-delay timers stamped with generation_, so a
 * close() made in between drops them. Sends go to the serial line when it is open and to the
 * socket otherwise.
 */
#include "gui/links/kiss_port.h"

#include <QTimer>

#include "gui/program/latin1.h"
#include "gui/program/module_loader.h"

namespace bremora::gui {

KissPort::KissPort(QObject* parent) : QObject(parent) {
    // Caps how far Qt reads ahead; read() pulls data in blocks of the same size.
    socket_.setReadBufferSize(kReadBufferBytes);
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        if (handlers_.opened)
            handlers_.opened();
    });
    connect(&socket_, &QTcpSocket::readyRead, this, [this] { read(socket_); });
    connect(&socket_, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError) { fail(socket_.errorString()); });
}

// The handlers hold link by reference, so release() must be called before link is destroyed.
void KissPort::serve(KissLink& link) {
    link.setTransport(this);
    handlers_ = {[&link] { link.opened(); },
                 [&link](const std::string& bytes) { link.dataArrived(bytes); },
                 [&link](const std::string& reason) { link.failed(reason); }};
}

// block_ is reused: grown to the full size before each read, then shrunk to what was read.
// Example: 70000 waiting bytes arrive as one 65536-byte block and one 4464-byte block.
void KissPort::read(QIODevice& device) {
    while (device.bytesAvailable() > 0) {
        block_.resize(static_cast<std::size_t>(kReadBufferBytes));
        const qint64 read = device.read(block_.data(), kReadBufferBytes);
        if (read <= 0)
            break;
        block_.resize(static_cast<std::size_t>(read));
        if (handlers_.dataArrived)
            handlers_.dataArrived(block_);
    }
}

void KissPort::fail(const QString& reason) {
    // Reported once per link: the handler closes the port, which raises the generation.
    const quint64 generation = generation_;
    // If the handler of an earlier report has closed the port meanwhile, the generations differ
    // and this report is dropped.
    QTimer::singleShot(0, this, [this, generation, reason] {
        if (generation == generation_ && handlers_.failed)
            handlers_.failed(reason.toStdString());
    });
}

void KissPort::close() {
    ++generation_;
    socket_.abort();
    if (serial_)
        serial_->close();
}

void KissPort::connectTo(const std::string& host, std::uint16_t port) {
    socket_.connectToHost(latin1(host), port);
}

void KissPort::openSerial(const std::string& device, std::int32_t baud) {
    if (!serial_) {
        // The serial module is loaded only on the first serial open; a load failure is reported
        // the same way as any other open failure.
        const ModuleFunction make = moduleFunction(kSerialLineModule, kMakeSerialLine);
        if (make.function == nullptr) {
            fail(QStringLiteral("Qt's serial port cannot be opened: ") +
                 QString::fromStdString(make.error));
            return;
        }
        // Both serial handlers call back into this port; serial_ is owned here, so it cannot
        // outlive the port.
        serial_.reset(reinterpret_cast<MakeSerialLine>(make.function)(
            {[this] { read(serial_->device()); }, [this](const QString& reason) { fail(reason); }},
            kReadBufferBytes));
    }
    if (const QString reason = serial_->open(latin1(device), baud); !reason.isEmpty()) {
        fail(reason);
        return;
    }
    // The open is reported from the event loop rather than from inside openSerial(), and only if
    // no close() came first.
    const quint64 generation = generation_;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == generation_ && handlers_.opened)
            handlers_.opened();
    });
}

bool KissPort::isOpen() const {
    return serialOpen() || socket_.state() == QAbstractSocket::ConnectedState;
}

void KissPort::send(const std::string& bytes) {
    QIODevice& device = serialOpen() ? serial_->device() : socket_;
    device.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

}  // namespace bremora::gui
