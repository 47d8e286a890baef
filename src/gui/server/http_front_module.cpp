// The status server's module: Qt's HTTP server reading the requests, every one of them,
// found or not, answered by the status server's own rules.
#include <QAbstractHttpServer>
#include <QHttpServerRequest>

#include "gui/server/http_front.h"

namespace bremora::gui {

namespace {

// Every method except GET and HEAD maps to "OTHER", so the answer callback sees only these three
// names.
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

// Qt's server parses the requests, while the loader's caller sees it only through HttpFront.
class QtHttpFront : public QAbstractHttpServer, public HttpFront {
  public:
    explicit QtHttpFront(Answer answer) : answer_(std::move(answer)) {}

    void bind(QTcpServer* listener) override { QAbstractHttpServer::bind(listener); }

  protected:
    // Returning true marks the request as handled, so Qt does not also call missingHandler for it.
    // Both paths end in handOn.
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        handOn(request, socket);
        return true;
    }
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
        handOn(request, socket);
    }

  private:
    void handOn(const QHttpServerRequest& request, QTcpSocket* socket) {
        // A fully encoded path holds only ASCII, so toLatin1 loses nothing.
        const QByteArray path = request.url().path(QUrl::FullyEncoded).toLatin1();
        // Any Connection value other than "close", in any letter case, keeps the connection, and
        // so does a missing header, which reads as empty.
        const bool keepAlive =
            request.value(QByteArrayLiteral("connection")).toLower() != QByteArrayLiteral("close");
        answer_({methodName(request.method()),
                 {path.constData(), static_cast<std::size_t>(path.size())},
                 keepAlive},
                socket);
    }

    Answer answer_;
};

}  // namespace

}  // namespace bremora::gui

// C linkage keeps the exported name unmangled, so it can be looked up by the name in
// kMakeHttpFront. The caller receives a new object and owns it.
extern "C" Q_DECL_EXPORT bremora::gui::HttpFront* bremoraMakeHttpFront(
    bremora::gui::HttpFront::Answer answer) {
    return new bremora::gui::QtHttpFront(std::move(answer));
}
