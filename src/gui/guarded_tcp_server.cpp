#include "gui/guarded_tcp_server.h"

#include <QTcpSocket>
#include <QTimer>
#include <string>

#include "core/status/status_requests.h"

namespace bremora::gui {

namespace {

// Lives as the socket's child: what is known of one connection.
class ConnectionWatch : public QObject {
  public:
    explicit ConnectionWatch(QTcpSocket* socket) : QObject(socket) {
        idle_.setSingleShot(true);
        idle_.setInterval(kStatusIdleSeconds * 1000);
        // The HTTP server drops every signal of a socket whose request it cannot parse;
        // the timer is the watch's own, so such a connection still closes.
        QObject::connect(&idle_, &QTimer::timeout, this, [socket] { drop(socket); });
        idle_.start();
    }

    static void drop(QTcpSocket* socket) {
        socket->abort();
        socket->deleteLater();
    }

    // Ahead of the HTTP server, which reads whatever is there.
    void readyRead(QTcpSocket* socket) {
        idle_.start();
        if (socket->bytesToWrite() > static_cast<qint64>(kMaxUnreadAnswerBytes)) {
            drop(socket);
            return;
        }
        const QByteArray bytes = socket->peek(socket->bytesAvailable());
        if (refused_ || !guard_.take({bytes.constData(), static_cast<std::size_t>(bytes.size())})) {
            // Taken away, so that the HTTP server sees none of it.
            socket->readAll();
            if (!refused_) {
                refused_ = true;
                std::string answer;
                appendAnswerHead(answer, guard_.refusalStatus(), "text/plain", 0, false);
                socket->write(answer.data(), static_cast<qint64>(answer.size()));
                socket->disconnectFromHost();
            }
        }
    }

    void bytesWritten() { idle_.start(); }

  private:
    QTimer idle_;
    RequestHeadGuard guard_;
    bool refused_ = false;
};

}  // namespace

void GuardedTcpServer::incomingConnection(qintptr socketDescriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    if (open_ >= kMaxStatusConnections) {
        socket->abort();
        delete socket;
        return;
    }
    ++open_;
    QObject::connect(socket, &QObject::destroyed, this, [this] { --open_; });
    auto* watch = new ConnectionWatch(socket);
    // Connected before the HTTP server takes the socket, so these run ahead of it.
    QObject::connect(socket, &QTcpSocket::readyRead, watch,
                     [watch, socket] { watch->readyRead(socket); });
    QObject::connect(socket, &QTcpSocket::bytesWritten, watch, [watch] { watch->bytesWritten(); });
    if (handingOn_)
        handingOn_();
    addPendingConnection(socket);
}

}  // namespace bremora::gui
