#pragma once
// The UI-View32 links over the bridge: the hot link to UI-View32's monitor item and the
// automation objects through which the own objects are placed. Bremora is the bridge's
// TCP client; the GUI supplies the socket and shows what the link reports.
#include <cstdint>
#include <functional>
#include <string>

#include "core/config/settings.h"
#include "core/links/ui_view32_link.h"
#include "core/links/uiview32_bridge_protocol.h"

namespace bremora {

// The TCP connection to the bridge as the link sees it.
class UiView32BridgeTransport {
  public:
    virtual ~UiView32BridgeTransport() = default;
    // Drops the connection, whatever its state; its pending events are not reported.
    virtual void close() = 0;
    virtual void connectTo(const std::string& host, std::uint16_t port) = 0;
    virtual bool isConnected() const = 0;
    // Writes the bytes out without waiting for the event loop, so that what is sent
    // just before the program ends still leaves.
    virtual void send(const std::string& bytes) = 0;
};

// What the link reports to the main window.
class UiView32BridgeEvents {
  public:
    virtual ~UiView32BridgeEvents() = default;
    // A new text of the monitor item, line ends made CR LF.
    virtual void uiView32TextChanged(const std::string& text) = 0;
    virtual void uiView32IsClosing() = 0;
    virtual void showMessageBox(const std::string& text) = 0;
    virtual void setStatus(const std::string& text) = 0;
};

inline constexpr const char* kUiView32SetupProblem =
    "Problem communicating with UI-View32, check set-up";
inline constexpr const char* kUiView32ConnectionError = "Connection error UI-View32";
inline constexpr const char* kUiView32ProtocolError = "Protocol error UI-View32 bridge";

class UiView32BridgeLink : public UiView32Link {
  public:
    // `settings` gives the settings in force at each call (UIVIEW32_BRIDGE, LATITUDE,
    // LONGITUDE).
    UiView32BridgeLink(UiView32BridgeTransport& transport, UiView32BridgeEvents& events,
                       std::function<const Settings&()> settings);

    // UiView32Link
    void startUIView32Link() override;
    void startUIView32ActiveX() override;
    void sendUIViewObject(const std::string& objectName, const std::string& comment) override;
    void withdrawObject(const std::string& objectName) override;
    void closeUIView32Link() override;

    // Events of the connection.
    void transportConnected();
    void transportDataArrived(const std::string& bytes);
    void transportError();

    // An attempt to connect that has not been greeted by the bridge this long is given
    // up, as the packet engine's is.
    static constexpr int kConnectTimeoutSeconds = 10;
    // A bridge that keeps alive gets a PING this often, and is taken for gone when
    // nothing at all has come from it this long.
    static constexpr int kPingSeconds = 5;
    static constexpr int kSilenceSeconds = 10;
    // One tick of a one-second timer: the connect limit and the keep-alive.
    void secondTick();
    // No attempt and no link: the ticks have nothing to do.
    bool closed() const { return state_ == State::Closed; }

  private:
    enum class State {
        Closed,
        Connecting,
        AwaitingHello,  // connected, the bridge has not yet said who it is
        Up,
    };

    void greeted(std::uint8_t bridgeVersion);

    void handle(const BridgeEvent& event);
    void handleFailure(const BridgeEvent& event);
    // A failure while the link is being set up: the message box, once per start.
    void setupFailed();
    // The link breaks: set-up failure before the bridge's HELLO, else one status line.
    void drop(const char* statusText);
    void sendIfConnected(const std::string& message);

    UiView32BridgeTransport& transport_;
    UiView32BridgeEvents& events_;
    std::function<const Settings&()> settings_;

    State state_ = State::Closed;
    bool automationWanted_ = false;
    bool problemShown_ = false;
    std::uint8_t version_ = 0;  // the protocol version in use once Up
    int secondsWaited_ = 0;     // for the greeting, then since the bridge was last heard
    int secondsSincePing_ = 0;
    BridgeStreamReader reader_;
    // Kept between messages so that each item reuses the room of the last.
    BridgeMessage message_;
    std::string itemText_;
};

// Item texts with every lone CR or LF made CR LF, as the monitor decoder expects them.
void normaliseLineEnds(std::string_view text, std::string& out);

}  // namespace bremora
