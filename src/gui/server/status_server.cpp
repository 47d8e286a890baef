/*
 * Listens on the address STATUS_LISTEN names through a GuardedTcpServer and opens a new listener
 * whenever a saved setting changes that text. On the first connection handed on, the HTTP front is
 * loaded from its module and bound to the current listener. Each request it parses comes back to
 * answer, which picks the resource, renders it from the form's figures and writes the head and
 * body. A setting that does not parse, a port that cannot be opened and a module that cannot be
 * loaded are each reported through the status line.
 */
#include "gui/server/status_server.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include "core/status/live_page.h"
#include "core/status/metrics_text.h"
#include "core/status/status_json.h"
#include "gui/program/module_loader.h"

namespace bremora::gui {

namespace {

// "localhost" maps to the IPv4 loopback address and "*" to any address. Any other text is parsed
// as a literal address; text that does not parse gives a null address, which followSetting
// reports.
QHostAddress listenAddress(const std::string& host) {
    if (host == "localhost")
        return QHostAddress(QHostAddress::LocalHost);
    if (host == "*")
        return QHostAddress(QHostAddress::Any);
    return QHostAddress(QString::fromStdString(host));
}

}  // namespace

StatusServer::StatusServer(MainForm& form, const Clock& clock, StatusLine status)
    : form_(form),
      clock_(clock),
      status_(std::move(status)),
      metrics_(renderMetrics),
      json_(renderStatusJson) {
    // Applied once the saving is over, not in the middle of it.
    form_.setSettingsChanged([this] { QTimer::singleShot(0, this, [this] { followSetting(); }); });
}

// Clearing the callback keeps a later settings save from reaching a destroyed server.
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
    // The first call always applies the setting. Later calls return early unless the text changed,
    // so a save that leaves it unchanged keeps the port and its connections open.
    if (appliedOnce_ && setting == applied_)
        return;
    appliedOnce_ = true;
    applied_ = setting;
    // The old listener is deleted before a new one listens, so the same port can be opened again.
    // The QPointer then reads as null, and a setting that is invalid or off leaves no listener.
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
    // A null address is never passed to listen and gets its own failure text, while a failed
    // listen reports Qt's error string.
    if (address.isNull() || !listener->listen(address, listen.port)) {
        status_(statusListenFailedText(
            listen, address.isNull() ? "is not an address of this computer"
                                     : listener->errorString().toLatin1().toStdString()));
        delete listener;
        return;
    }
    listener_ = listener;
    // This runs before each connection reaches the HTTP server, so the front is made and bound
    // only when a client comes.
    listener->setHandingOn([this, listener] { bindHttp(listener); });
}

// The front is made once and bound once per listener, so after a setting change the new listener
// is bound when its first client comes. boundTo_ reads as null once its listener is deleted.
void StatusServer::bindHttp(GuardedTcpServer* listener) {
    if (!http_ && !makeHttp())
        return;
    if (boundTo_ == listener)
        return;
    http_->bind(listener);
    boundTo_ = listener;
}

bool StatusServer::makeHttp() {
    const ModuleFunction make = moduleFunction(kHttpFrontModule, kMakeHttpFront);
    if (make.function != nullptr) {
        // The front takes the answer callback, which calls back into this server for each request.
        http_.reset(reinterpret_cast<MakeHttpFront>(make.function)(
            [this](const HttpFront::Request& request, QTcpSocket* socket) {
                answer(request, socket);
            }));
        return true;
    }
    // The client is dropped with the port, once the listener has handed it on; no other
    // is taken meanwhile.
    listener_->pauseAccepting();
    status_(statusListenFailedText(parseStatusListen(applied_),
                                   "Qt's HTTP server cannot be opened: " + make.error));
    // The listener is deleted on a later event-loop turn because this code runs from within its
    // incomingConnection. applied_ is kept, so the same setting is not tried again until it
    // changes.
    QTimer::singleShot(0, this, [this] { delete listener_; });
    return false;
}

void StatusServer::answer(const HttpFront::Request& request, QTcpSocket* socket) {
    const StatusAnswer answer = answerFor(request.method, request.path);
    std::string_view body;
    const char* contentType = "text/plain; charset=utf-8";
    // The figures and the clock are read for each request, so every answer is current.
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
            // With no resource, the body is the reason phrase followed by a newline. It is kept in
            // body_ so the view stays valid until it is written.
            body_.assign(reasonPhrase(answer.status));
            body_ += '\n';
            body = body_;
            break;
    }
    head_.clear();
    // The length always counts the body, including when no body follows.
    appendAnswerHead(head_, answer.status, contentType, body.size(), request.keepAlive);
    socket->write(head_.data(), static_cast<qint64>(head_.size()));
    if (answer.withBody)
        socket->write(body.data(), static_cast<qint64>(body.size()));
    // disconnectFromHost waits until the buffered head and body have been written, and only then
    // closes the connection.
    if (!request.keepAlive)
        socket->disconnectFromHost();
}

}  // namespace bremora::gui
