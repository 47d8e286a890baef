#pragma once
// The listening socket of the status server, holding every connection to the limits
// that Qt's HTTP server does not hold by itself: a cap on open connections, a closing
// time for idle ones, a deadline for each request, a bound on the request head, and a
// bound on answers a client leaves unread. It sees each connection's bytes before the
// HTTP server reads them.
#include <QTcpServer>
#include <functional>
#include <vector>

namespace bremora::gui {

class GuardedTcpServer : public QTcpServer {
  public:
    explicit GuardedTcpServer(QObject* parent = nullptr) : QTcpServer(parent) {}
    ~GuardedTcpServer() override;

    int openConnections() const { return static_cast<int>(watches_.size()); }
    // Told before each connection is handed on, so that the HTTP server can be made
    // and bound only when the first client comes.
    void setHandingOn(std::function<void()> handingOn) { handingOn_ = std::move(handingOn); }

  protected:
    void incomingConnection(qintptr socketDescriptor) override;

  private:
    class ConnectionWatch;

    // Makes room for one more: drops the connection that has waited longest without a
    // whole request. False when every connection is between requests.
    bool dropSlowestRequest();

    // One per open connection; a watch leaves the list as its connection is dropped.
    std::vector<ConnectionWatch*> watches_;
    std::function<void()> handingOn_;
};

}  // namespace bremora::gui
