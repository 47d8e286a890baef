#include "gui/links/uiview32_bridge.h"

#include "gui/program/latin1.h"

namespace bremora::gui {

UiView32Bridge::UiView32Bridge(UiView32BridgeEvents& events,
                               std::function<const Settings&()> settings, QObject* parent)
    : QObject(parent), link_(*this, events, std::move(settings)) {
    connect(&socket_, &QTcpSocket::connected, this, [this] { link_.transportConnected(); });
    connect(&socket_, &QTcpSocket::readyRead, this, [this] {
        const QByteArray block = socket_.readAll();
        link_.transportDataArrived(
            std::string(block.constData(), static_cast<std::size_t>(block.size())));
    });
    connect(&socket_, &QTcpSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError) { link_.transportError(); });
    secondTimer_.setInterval(1000);
    // Ticks only from an attempt until the link is closed again.
    connect(&secondTimer_, &QTimer::timeout, this, [this] {
        link_.secondTick();
        if (link_.closed())
            secondTimer_.stop();
    });
}

void UiView32Bridge::close() {
    // abort() discards what is queued and reports no error for the dropped link.
    socket_.abort();
}

void UiView32Bridge::connectTo(const std::string& host, std::uint16_t port) {
    socket_.connectToHost(latin1(host), port);
    if (!secondTimer_.isActive())
        secondTimer_.start();
}

bool UiView32Bridge::isConnected() const {
    return socket_.state() == QAbstractSocket::ConnectedState;
}

void UiView32Bridge::send(const std::string& bytes) {
    socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // Hands the bytes to the system now: the withdrawals at unload go out although
    // the program ends before the event loop would write them.
    socket_.flush();
}

}  // namespace bremora::gui
