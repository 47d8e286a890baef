#pragma once
// The listening socket of the status server, holding every connection to the limits
// that Qt's HTTP server does not hold by itself: a cap on open connections, a closing
// time for idle ones, a bound on the request head, and a bound on answers a client
// leaves unread. It sees each connection's bytes before the HTTP server reads them.
#include <QTcpServer>

namespace bremora::gui {

class GuardedTcpServer : public QTcpServer {
  public:
    explicit GuardedTcpServer(QObject* parent = nullptr) : QTcpServer(parent) {}

    int openConnections() const { return open_; }

  protected:
    void incomingConnection(qintptr socketDescriptor) override;

  private:
    int open_ = 0;
};

}  // namespace bremora::gui
