#pragma once
// The live status on a local port (STATUS_LISTEN): the page "/", "/status.json" and the
// Prometheus metrics "/metrics". Its handlers run on the event loop that owns the form,
// so the figures are read in place. It follows STATUS_LISTEN as Setup saves it; a
// port it cannot open is said once on the status line, and the program runs on without.
// Qt's HTTP server is opened and made only when the first client comes (http_front.h):
// it and the TLS libraries it loads are several megabytes that a station nobody asks
// never needs. When its module cannot be opened, that is said once and the port closes.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "core/app/main_form.h"
#include "core/status/rendered_status.h"
#include "core/status/status_requests.h"
#include "core/util/clock.h"
#include "gui/server/guarded_tcp_server.h"
#include "gui/server/http_front.h"

namespace bremora::gui {

class StatusServer : public QObject {
  public:
    using StatusLine = std::function<void(const std::string&)>;

    StatusServer(MainForm& form, const Clock& clock, StatusLine status);
    ~StatusServer() override;

    // Opens the port STATUS_LISTEN names, then follows the setting.
    void start();
    // The port listened on; 0 while the server is off.
    quint16 port() const;
    int openConnections() const;
    // Whether Qt's HTTP server has been made.
    bool httpMade() const { return http_ != nullptr; }

  private:
    void followSetting();
    void bindHttp(GuardedTcpServer* listener);
    bool makeHttp();
    void answer(const HttpFront::Request& request, QTcpSocket* socket);

    MainForm& form_;
    const Clock& clock_;
    StatusLine status_;
    // The setting as last applied; the server listens while it is valid and the port
    // could be opened.
    std::string applied_;
    bool appliedOnce_ = false;
    QPointer<GuardedTcpServer> listener_;
    std::unique_ptr<HttpFront> http_;
    QPointer<GuardedTcpServer> boundTo_;
    // Reused from answer to answer.
    std::string head_;
    std::string body_;
    // Built once per change, served from the bytes.
    RenderedStatus metrics_;
    RenderedStatus json_;
};

}  // namespace bremora::gui
