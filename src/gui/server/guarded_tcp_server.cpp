#include "gui/server/guarded_tcp_server.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <string>

#include "core/status/status_requests.h"

namespace bremora::gui {

// Lives as the socket's child: what is known of one connection.
class GuardedTcpServer::ConnectionWatch : public QObject {
  public:
    ConnectionWatch(QTcpSocket* socket, GuardedTcpServer& server)
        : QObject(socket), socket_(socket), server_(&server) {
        server.watches_.push_back(this);
        idle_.setSingleShot(true);
        idle_.setInterval(kStatusIdleSeconds * 1000);
        // The HTTP server drops every signal of a socket whose request it cannot parse;
        // the timers are the watch's own, so such a connection still closes.
        QObject::connect(&idle_, &QTimer::timeout, this, [this] { drop(); });
        idle_.start();
        deadline_.setSingleShot(true);
        deadline_.setInterval(kRequestDeadlineSeconds * 1000);
        QObject::connect(&deadline_, &QTimer::timeout, this, [this] { drop(); });
        waiting_.start();
    }
    ~ConnectionWatch() override { leaveServer(); }

    void drop() {
        leaveServer();
        idle_.stop();
        deadline_.stop();
        socket_->abort();
        socket_->deleteLater();
    }

    // Ahead of the HTTP server, which reads whatever is there.
    void readyRead() {
        idle_.start();
        if (socket_->bytesToWrite() > static_cast<qint64>(kMaxUnreadAnswerBytes)) {
            drop();
            return;
        }
        const QByteArray bytes = socket_->peek(socket_->bytesAvailable());
        if (refused_ || !guard_.take({bytes.constData(), static_cast<std::size_t>(bytes.size())})) {
            // Taken away, so that the HTTP server sees none of it.
            socket_->readAll();
            if (!refused_) {
                refused_ = true;
                deadline_.stop();
                std::string answer;
                appendAnswerHead(answer, guard_.refusalStatus(), "text/plain", 0, false);
                socket_->write(answer.data(), static_cast<qint64>(answer.size()));
                socket_->disconnectFromHost();
            }
            return;
        }
        // The deadline runs from a request's first byte to its end, not per read.
        if (!guard_.requestOpen()) {
            deadline_.stop();
            answered_ = true;
        } else if (!deadline_.isActive()) {
            deadline_.start();
            waiting_.start();
        }
    }

    void bytesWritten() { idle_.start(); }

    // Whether the connection may make room for a new one: a request is coming in, or
    // it has not asked for anything yet. A kept connection between requests may not.
    bool waitingForRequest() const { return deadline_.isActive() || !answered_; }
    // Since that request's first byte, or since the connection came.
    qint64 waitedMs() const { return waiting_.elapsed(); }

  private:
    void leaveServer() {
        if (server_ == nullptr)
            return;
        std::erase(server_->watches_, this);
        server_ = nullptr;
    }

    QTcpSocket* socket_;
    GuardedTcpServer* server_;
    QTimer idle_;
    QTimer deadline_;
    QElapsedTimer waiting_;
    RequestHeadGuard guard_;
    bool refused_ = false;
    // A whole request has come.
    bool answered_ = false;
};

GuardedTcpServer::~GuardedTcpServer() {
    // Sockets handed on may outlive the listener; their watches must not reach back.
    for (ConnectionWatch* watch : std::vector<ConnectionWatch*>(watches_))
        watch->drop();
}

bool GuardedTcpServer::dropSlowestRequest() {
    ConnectionWatch* slowest = nullptr;
    for (ConnectionWatch* watch : watches_) {
        if (watch->waitingForRequest() &&
            (slowest == nullptr || watch->waitedMs() > slowest->waitedMs()))
            slowest = watch;
    }
    if (slowest == nullptr)
        return false;
    slowest->drop();
    return true;
}

void GuardedTcpServer::incomingConnection(qintptr socketDescriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    if (openConnections() >= kMaxStatusConnections && !dropSlowestRequest()) {
        socket->abort();
        delete socket;
        return;
    }
    auto* watch = new ConnectionWatch(socket, *this);
    // Connected before the HTTP server takes the socket, so these run ahead of it.
    QObject::connect(socket, &QTcpSocket::readyRead, watch, [watch] { watch->readyRead(); });
    QObject::connect(socket, &QTcpSocket::bytesWritten, watch, [watch] { watch->bytesWritten(); });
    if (handingOn_)
        handingOn_();
    addPendingConnection(socket);
}

}  // namespace bremora::gui
