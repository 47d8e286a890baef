#pragma once
#include <QObject>
#include <QTcpSocket>
#include <functional>

#include "core/links/agw_transport.h"

namespace bremora::gui {

// The packet engine connection on a QTcpSocket. Writes are queued and flushed by the
// event loop; nothing here runs pending events itself.
class AgwSocket : public QObject, public AgwTransport {
    Q_OBJECT
  public:
    struct Handlers {
        std::function<void()> connected;
        std::function<void(const std::string&)> dataArrived;
        std::function<void()> error;
    };

    explicit AgwSocket(QObject* parent = nullptr);
    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

    void close() override;
    void connectTo(const std::string& host, std::uint16_t port) override;
    bool isConnected() const override;
    void send(const std::string& bytes) override;

  private:
    QTcpSocket socket_;
    Handlers handlers_;
};

}  // namespace bremora::gui
