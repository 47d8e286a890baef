#pragma once
#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

#include "core/links/uiview32_bridge_link.h"

namespace bremora::gui {

// The UI-View32 links on a QTcpSocket to the bridge: the socket's events go to the
// core link, whose rules decide what the main window is told.
class UiView32Bridge : public QObject, private UiView32BridgeTransport {
    Q_OBJECT
  public:
    UiView32Bridge(UiView32BridgeEvents& events, std::function<const Settings&()> settings,
                   QObject* parent = nullptr);

    UiView32Link& link() { return link_; }

  private:
    void close() override;
    void connectTo(const std::string& host, std::uint16_t port) override;
    bool isConnected() const override;
    void send(const std::string& bytes) override;

    QTcpSocket socket_;
    UiView32BridgeLink link_;
    QTimer secondTimer_;  // the connect limit and the keep-alive
};

}  // namespace bremora::gui
