#include "gui/server/status_server.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QTcpSocket>
#include <QTimer>

#include "core/status/live_page.h"
#include "core/status/metrics_text.h"
#include "core/status/status_json.h"

namespace bremora::gui {

namespace {

std::string_view methodName(QHttpServerRequest::Method method) {
    switch (method) {
        case QHttpServerRequest::Method::Get:
            return "GET";
        case QHttpServerRequest::Method::Head:
            return "HEAD";
        default:
            return "OTHER";
    }
}

QHostAddress listenAddress(const std::string& host) {
    if (host == "localhost")
        return QHostAddress(QHostAddress::LocalHost);
    if (host == "*")
        return QHostAddress(QHostAddress::Any);
    return QHostAddress(QString::fromStdString(host));
}

}  // namespace

// Every request, found or not, is answered by the status server's own rules.
class StatusServer::Http : public QAbstractHttpServer {
  public:
    explicit Http(StatusServer& server) : server_(server) {}

  protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        server_.answer(request, socket);
        return true;
    }
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
        server_.answer(request, socket);
    }

  private:
    StatusServer& server_;
};

StatusServer::StatusServer(MainForm& form, const Clock& clock, StatusLine status)
    : form_(form),
      clock_(clock),
      status_(std::move(status)),
      metrics_(renderMetrics),
      json_(renderStatusJson) {
    // Applied once the saving is over, not in the middle of it.
    form_.setSettingsChanged([this] { QTimer::singleShot(0, this, [this] { followSetting(); }); });
}

StatusServer::~StatusServer() {
    form_.setSettingsChanged({});
    // As Qt's HTTP server goes before the listeners it was given.
    http_.reset();
    delete listener_;
}

void StatusServer::start() {
    followSetting();
}

quint16 StatusServer::port() const {
    return listener_ ? listener_->serverPort() : 0;
}

int StatusServer::openConnections() const {
    return listener_ ? listener_->openConnections() : 0;
}

void StatusServer::followSetting() {
    const std::string& setting = form_.settings().STATUS_LISTEN;
    if (appliedOnce_ && setting == applied_)
        return;
    appliedOnce_ = true;
    applied_ = setting;
    delete listener_;
    const StatusListen listen = parseStatusListen(setting);
    if (!listen.error.empty()) {
        status_(statusListenFailedText(listen, ""));
        return;
    }
    if (!listen.on)
        return;
    const QHostAddress address = listenAddress(listen.host);
    auto* listener = new GuardedTcpServer(this);
    if (address.isNull() || !listener->listen(address, listen.port)) {
        status_(statusListenFailedText(
            listen, address.isNull() ? "is not an address of this computer"
                                     : listener->errorString().toLatin1().toStdString()));
        delete listener;
        return;
    }
    listener_ = listener;
    listener->setHandingOn([this, listener] { bindHttp(listener); });
}

void StatusServer::bindHttp(GuardedTcpServer* listener) {
    if (!http_)
        http_ = std::make_unique<Http>(*this);
    if (boundTo_ == listener)
        return;
    http_->bind(listener);
    boundTo_ = listener;
}

void StatusServer::answer(const QHttpServerRequest& request, QTcpSocket* socket) {
    const QByteArray path = request.url().path(QUrl::FullyEncoded).toLatin1();
    const StatusAnswer answer = answerFor(
        methodName(request.method()), {path.constData(), static_cast<std::size_t>(path.size())});
    std::string_view body;
    const char* contentType = "text/plain; charset=utf-8";
    const StatusSources sources{
        form_.settings(),   form_.loadCounter(),     form_.monitorStations(),
        form_.probeTable(), form_.channelStations(), form_.liveCounters(),
        clock_.now()};
    switch (answer.resource) {
        case StatusResource::Page:
            body = livePage();
            contentType = kLivePageContentType;
            break;
        case StatusResource::Metrics:
            body = metrics_.bytes(sources);
            contentType = kMetricsContentType;
            break;
        case StatusResource::Json:
            body = json_.bytes(sources);
            contentType = kStatusJsonContentType;
            break;
        case StatusResource::None:
            body_.assign(reasonPhrase(answer.status));
            body_ += '\n';
            body = body_;
            break;
    }
    const bool keepAlive =
        request.value(QByteArrayLiteral("connection")).toLower() != QByteArrayLiteral("close");
    head_.clear();
    appendAnswerHead(head_, answer.status, contentType, body.size(), keepAlive);
    socket->write(head_.data(), static_cast<qint64>(head_.size()));
    if (answer.withBody)
        socket->write(body.data(), static_cast<qint64>(body.size()));
    if (!keepAlive)
        socket->disconnectFromHost();
}

}  // namespace bremora::gui
