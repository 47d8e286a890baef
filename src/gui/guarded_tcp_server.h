#pragma once
// The listening socket of the status server, holding every connection to the limits
// that Qt's HTTP server does not hold by itself: a cap on open connections, a closing
// time for idle ones, a bound on the request head, and a bound on answers a client
// leaves unread. It sees each connection's bytes before the HTTP server reads them.
#include <QTcpServer>
#include <functional>

namespace bremora::gui {

class GuardedTcpServer : public QTcpServer {
  public:
    explicit GuardedTcpServer(QObject* parent = nullptr) : QTcpServer(parent) {}

    int openConnections() const { return open_; }
    // Told before each connection is handed on, so that the HTTP server can be made
    // and bound only when the first client comes.
    void setHandingOn(std::function<void()> handingOn) { handingOn_ = std::move(handingOn); }

  protected:
    void incomingConnection(qintptr socketDescriptor) override;

  private:
    int open_ = 0;
    std::function<void()> handingOn_;
};

}  // namespace bremora::gui
