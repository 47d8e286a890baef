#include "gui/links/kiss_port.h"

#include <QTimer>

#include "gui/program/latin1.h"

namespace bremora::gui {

KissPort::KissPort(QObject* parent) : QObject(parent) {
    socket_.setReadBufferSize(kReadBufferBytes);
    serial_.setReadBufferSize(kReadBufferBytes);
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        if (handlers_.opened)
            handlers_.opened();
    });
    connect(&socket_, &QTcpSocket::readyRead, this, [this] { read(socket_); });
    connect(&serial_, &QSerialPort::readyRead, this, [this] { read(serial_); });
    connect(&socket_, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError) { fail(socket_.errorString()); });
    // A device unplugged while open reports a resource error.
    connect(&serial_, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) {
                if (error != QSerialPort::NoError && serial_.isOpen())
                    fail(serial_.errorString());
            });
}

void KissPort::serve(KissLink& link) {
    link.setTransport(this);
    handlers_ = {[&link] { link.opened(); },
                 [&link](const std::string& bytes) { link.dataArrived(bytes); },
                 [&link](const std::string& reason) { link.failed(reason); }};
}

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
    QTimer::singleShot(0, this, [this, generation, reason] {
        if (generation == generation_ && handlers_.failed)
            handlers_.failed(reason.toStdString());
    });
}

void KissPort::close() {
    ++generation_;
    socket_.abort();
    if (serial_.isOpen())
        serial_.close();
    serial_.clearError();
}

void KissPort::connectTo(const std::string& host, std::uint16_t port) {
    socket_.connectToHost(latin1(host), port);
}

void KissPort::openSerial(const std::string& device, std::int32_t baud) {
    serial_.setPortName(latin1(device));
    const bool open = serial_.open(QIODevice::ReadWrite) && serial_.setBaudRate(baud) &&
                      serial_.setDataBits(QSerialPort::Data8) &&
                      serial_.setParity(QSerialPort::NoParity) &&
                      serial_.setStopBits(QSerialPort::OneStop) &&
                      serial_.setFlowControl(QSerialPort::NoFlowControl);
    if (!open) {
        const QString reason = serial_.errorString();
        if (serial_.isOpen())
            serial_.close();
        fail(reason);
        return;
    }
    const quint64 generation = generation_;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation == generation_ && handlers_.opened)
            handlers_.opened();
    });
}

bool KissPort::isOpen() const {
    return serial_.isOpen() || socket_.state() == QAbstractSocket::ConnectedState;
}

void KissPort::send(const std::string& bytes) {
    QIODevice& device = serial_.isOpen() ? static_cast<QIODevice&>(serial_) : socket_;
    device.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

}  // namespace bremora::gui
