#pragma once
// The live status on a local port (STATUS_LISTEN): the page "/", "/status.json" and the
// Prometheus metrics "/metrics". Its handlers run on the event loop that owns the form,
// so the figures are read in place. It follows STATUS_LISTEN as Setup saves it; a
// port it cannot open is said once on the status line, and the program runs on without.
#include <QAbstractHttpServer>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

#include "core/app/main_form.h"
#include "core/status/status_requests.h"
#include "core/util/clock.h"
#include "gui/guarded_tcp_server.h"

namespace bremora::gui {

class StatusServer : public QAbstractHttpServer {
  public:
    using StatusLine = std::function<void(const std::string&)>;

    StatusServer(MainForm& form, const Clock& clock, StatusLine status);
    ~StatusServer() override;

    // Opens the port STATUS_LISTEN names, then follows the setting.
    void start();
    // The port listened on; 0 while the server is off.
    quint16 port() const;
    int openConnections() const;

  protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

  private:
    void followSetting();
    void answer(const QHttpServerRequest& request, QTcpSocket* socket);

    MainForm& form_;
    const Clock& clock_;
    StatusLine status_;
    // The setting as last applied; the server listens while it is valid and the port
    // could be opened.
    std::string applied_;
    bool appliedOnce_ = false;
    QPointer<GuardedTcpServer> listener_;
    // Reused from answer to answer.
    std::string head_;
    std::string body_;
};

}  // namespace bremora::gui
