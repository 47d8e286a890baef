// The serial line module: Qt's serial port, set for a KISS TNC.
#include <QSerialPort>

#include "gui/links/serial_line.h"

namespace bremora::gui {

namespace {

// Wraps a QSerialPort for a KISS TNC. handlers_ is declared before port_, so it is built first and
// destroyed last, and it exists for every signal the port emits.
class QtSerialLine : public SerialLine {
  public:
    QtSerialLine(Handlers handlers, qint64 readBufferBytes) : handlers_(std::move(handlers)) {
        port_.setReadBufferSize(readBufferBytes);
        QObject::connect(&port_, &QSerialPort::readyRead, [this] { handlers_.readyRead(); });
        // A device unplugged while open reports a resource error.
        QObject::connect(&port_, &QSerialPort::errorOccurred,
                         [this](QSerialPort::SerialPortError error) {
                             // Errors raised while the port is closed, such as a failed open,
                             // reach the caller through open()'s return value instead; failed
                             // reports only faults on an open line.
                             if (error != QSerialPort::NoError && port_.isOpen())
                                 handlers_.failed(port_.errorString());
                         });
    }

    QString open(const QString& device, qint32 baud) override {
        port_.setPortName(device);
        // Settings are applied only after the open succeeds, and the chain stops at the first one
        // refused.
        const bool open = port_.open(QIODevice::ReadWrite) && port_.setBaudRate(baud) &&
                          port_.setDataBits(QSerialPort::Data8) &&
                          port_.setParity(QSerialPort::NoParity) &&
                          port_.setStopBits(QSerialPort::OneStop) &&
                          port_.setFlowControl(QSerialPort::NoFlowControl);
        if (open)
            return {};
        const QString reason = port_.errorString();
        // A port that opened but refused a setting is closed again, so isOpen() is false whenever
        // a reason is returned.
        if (port_.isOpen())
            port_.close();
        return reason;
    }

    bool isOpen() const override { return port_.isOpen(); }

    void close() override {
        if (port_.isOpen())
            port_.close();
        // Clears the error, so none from this use of the port is left over for the next open.
        port_.clearError();
    }

    QIODevice& device() override { return port_; }

  private:
    Handlers handlers_;
    QSerialPort port_;
};

}  // namespace

}  // namespace bremora::gui

// The module's exported factory, looked up by name; KissPort takes ownership and deletes the line
// through SerialLine's virtual destructor.
extern "C" Q_DECL_EXPORT bremora::gui::SerialLine* bremoraMakeSerialLine(
    bremora::gui::SerialLine::Handlers handlers, qint64 readBufferBytes) {
    return new bremora::gui::QtSerialLine(std::move(handlers), readBufferBytes);
}
