#pragma once
#include <QObject>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <string>

#include "core/links/kiss_link.h"
#include "core/links/kiss_transport.h"
#include "gui/links/serial_line.h"

namespace bremora::gui {

// The KISS link on a QTcpSocket (an engine's KISS port) or a serial line (a TNC). Only
// one of them is open at a time. Every event reaches the handlers from the event loop,
// never from inside connectTo() or openSerial(), so that the link's state is settled
// before it hears of the outcome.
class KissPort : public QObject, public KissTransport {
    Q_OBJECT
  public:
    static constexpr qint64 kReadBufferBytes = 64 * 1024;

    struct Handlers {
        std::function<void()> opened;
        std::function<void(const std::string&)> dataArrived;
        // The system's reason: "No such file or directory", "Connection refused"...
        std::function<void(const std::string&)> failed;
    };

    explicit KissPort(QObject* parent = nullptr);
    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }
    // Becomes the transport of `link` and reports its events to it.
    void serve(KissLink& link);
    // Reports nothing more, for a link about to go.
    void release() { handlers_ = {}; }

    void close() override;
    void connectTo(const std::string& host, std::uint16_t port) override;
    void openSerial(const std::string& device, std::int32_t baud) override;
    bool isOpen() const override;
    void send(const std::string& bytes) override;

  private:
    void read(QIODevice& device);
    void fail(const QString& reason);
    bool serialOpen() const { return serial_ && serial_->isOpen(); }

    QTcpSocket socket_;
    // Made when a serial device is first opened.
    std::unique_ptr<SerialLine> serial_;
    // Raised by close(): events queued for the link before it was closed are dropped.
    quint64 generation_ = 0;
    std::string block_;
    Handlers handlers_;
};

}  // namespace bremora::gui
